#include "runtime/sdl/font_set.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>

#include "runtime/asset_name.h"
#include "runtime/data_file.h"
#include "runtime/load_error.h"
#include "runtime/text_lines.h"

namespace updraft::sdl {

namespace {
constexpr const char* kDefaultFile = "ui-latin.ttf";
// The largest font file read: the committed subsets are some 100 kB at most.
constexpr std::size_t kMaxFontFileBytes = std::size_t{32} << 20;
}  // namespace

int font_pixels(rt::FontId font) {
  switch (font) {
    case rt::FontId::font_12:
      return 12;
    case rt::FontId::font_20:
      return 20;
    case rt::FontId::font_30:
      return 30;
  }
  return 20;
}

FontSet::FontSet(std::string font_dir) : dir_(std::move(font_dir)) {
  const std::string table = dir_ + "/fonts.txt";
  // Without a table every script takes the default font; a table there must be a readable file.
  std::error_code ec;
  if (!std::filesystem::exists(table, ec)) return;
  for (const rt::TextLine& line : rt::read_text_lines(table)) {
    if (line.words.size() < 2) continue;
    const std::string& file = line.words[1];
    if (!rt::is_confined_name(file)) {
      throw rt::LoadError(table, line.number,
                          "font file " + rt::in_quotes(file) + " must lie inside the font folder");
    }
    files_.emplace(line.words[0], file);
  }
}

FontSet::~FontSet() {
  for (auto& [key, font] : open_) {
    if (font) TTF_CloseFont(font);
  }
}

std::string FontSet::file_of(const std::string& group) const {
  const auto it = files_.find(group);
  return it == files_.end() ? kDefaultFile : it->second;
}

const std::string* FontSet::file_bytes(const std::string& file) {
  auto [it, fresh] = bytes_.try_emplace(file);
  if (fresh) {
    // Read through the bounded reader: a name leading to a pipe or a device must neither block
    // the game nor fill its memory.
    try {
      const auto path = rt::asset_path(dir_, file);
      if (!path) throw rt::LoadError(file, 0, "a font file must lie inside the font folder");
      it->second = rt::read_regular_file(*path, kMaxFontFileBytes);
    } catch (const rt::LoadError& e) {
      SDL_Log("updraft: font %s", e.what());
    }
  }
  return it->second.empty() ? nullptr : &it->second;
}

TTF_Font* FontSet::font(const TextScript& script, int pixels) {
  const std::string file = file_of(script.font_group);
  auto [it, fresh] = open_.try_emplace({file, pixels}, nullptr);
  if (fresh) {
    if (const std::string* bytes = file_bytes(file)) {
      // SDL_ttf reads the font from these bytes for as long as it is open.
      SDL_RWops* in = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
      it->second = in ? TTF_OpenFontRW(in, 1, pixels) : nullptr;
      if (!it->second) SDL_Log("updraft: font %s: %s", file.c_str(), TTF_GetError());
    }
  }
  TTF_Font* f = it->second;
  if (f) {
    // One file serves several scripts (Latin and Cyrillic), so the shaper is told every time.
    TTF_SetFontScriptName(f, script.hb_script);
    TTF_SetFontDirection(f, script.rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
  }
  return f;
}

}  // namespace updraft::sdl
