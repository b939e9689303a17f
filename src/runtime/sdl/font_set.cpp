#include "runtime/sdl/font_set.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>

#include "runtime/asset_name.h"
#include "runtime/load_error.h"
#include "runtime/text_lines.h"

namespace updraft::sdl {

namespace {
constexpr const char* kDefaultFile = "ui-latin.ttf";
}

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

TTF_Font* FontSet::font(const TextScript& script, int pixels) {
  const std::string file = file_of(script.font_group);
  auto [it, fresh] = open_.try_emplace({file, pixels}, nullptr);
  if (fresh) {
    if (const auto path = rt::asset_path(dir_, file))
      it->second = TTF_OpenFont(path->c_str(), pixels);
    if (!it->second) SDL_Log("updraft: font %s: %s", file.c_str(), TTF_GetError());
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
