#include "runtime/sdl/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "runtime/sdl/letterbox.h"
#include "runtime/sdl/text_wrap.h"

namespace updraft::sdl {

namespace {

// Lines of one text rendered at most, however small its line separation: the smallest font
// fills the screen's height with some seventy.
constexpr size_t kMaxTextLines = 100;

}  // namespace

SDL_Surface* render_line_surface(TTF_Font* font, std::string_view text) {
  if (!font || text.empty()) return nullptr;
  const std::string line(text);
  return TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
}

TextCache::TextCache(SDL_Renderer* renderer, FontSet& fonts, size_t capacity)
    : renderer_(renderer),
      fonts_(fonts),
      pages_(renderer),
      capacity_(capacity > 0 ? capacity : 1) {}

TextCache::~TextCache() {
  for (Entry& e : order_) free_block(e.block);
}

void TextCache::free_block(TextBlock& block) {
  for (TextLine& l : block.lines) {
    if (l.own) SDL_DestroyTexture(l.texture);
  }
  block.lines.clear();
}

const TextBlock& TextCache::get(rt::FontId font, const std::string& text, double wrap,
                                double line_sep, double scale) {
  // The numbers' own bytes: formatting them costs the browser build more than the lookup.
  const int id = static_cast<int>(font);
  const double numbers[] = {scale, wrap, line_sep};
  std::string key(sizeof id + sizeof numbers, '\0');
  std::memcpy(key.data(), &id, sizeof id);
  std::memcpy(key.data() + sizeof id, numbers, sizeof numbers);
  key += text;
  if (const auto it = index_.find(key); it != index_.end()) {
    order_.splice(order_.begin(), order_, it->second);
    Entry& e = *it->second;
    if (e.generation != pages_.generation()) {  // its lines' place in the pages is gone
      free_block(e.block);
      e.block = build_fresh(font, text, wrap, line_sep, scale);
      e.generation = pages_.generation();
    }
    return e.block;
  }
  TextBlock block = build_fresh(font, text, wrap, line_sep, scale);
  order_.push_front({key, std::move(block), pages_.generation()});
  index_.emplace(std::move(key), order_.begin());
  while (order_.size() > capacity_) {
    free_block(order_.back().block);
    index_.erase(order_.back().key);
    order_.pop_back();
  }
  return order_.front().block;
}

TextBlock TextCache::build_fresh(rt::FontId font, const std::string& text, double wrap,
                                 double line_sep, double scale) {
  // Pages emptied while the text was built took its first lines with them: built again, it
  // finds them empty, and they are not emptied twice so soon.
  for (;;) {
    const uint64_t generation = pages_.generation();
    TextBlock block = build(font, text, wrap, line_sep, scale);
    if (pages_.generation() == generation) return block;
    free_block(block);
  }
}

TextBlock TextCache::build(rt::FontId font, const std::string& text, double wrap, double line_sep,
                           double scale) {
  TextBlock block;
  const TextScript script = detect_script(text);
  const int pixels = std::max(1, static_cast<int>(std::lround(font_pixels(font) * scale)));
  TTF_Font* f = fonts_.font(script, pixels);
  if (!f) return block;
  const MeasureText measure = [f](std::string_view piece) {
    int w = 0, h = 0;
    const std::string s(piece);
    TTF_SizeUTF8(f, s.c_str(), &w, &h);
    return static_cast<double>(w);
  };
  block.line_skip = line_sep < 0 ? TTF_FontLineSkip(f) : line_sep * scale;
  // Only what the screen can show is laid out and rendered: as many lines as fit its height
  // (and one cut at each edge), each as long as four bytes a pixel of its width.
  WrapBounds bounds;
  const double screen_h = kScreenHeight * scale, screen_w = kScreenWidth * scale;
  bounds.lines = std::min<size_t>(
      kMaxTextLines, static_cast<size_t>(std::ceil(screen_h / std::max(1.0, block.line_skip))) + 1);
  bounds.line_bytes = 4 * static_cast<size_t>(std::ceil(std::max(1.0, screen_w)));
  const auto lines =
      wrap_lines(text, wrap < 0 ? -1 : wrap * scale, script.break_anywhere, measure, bounds);
  for (const std::string& line : lines) {
    TextLine out;
    out.h = TTF_FontHeight(f);
    if (SDL_Surface* s = render_line_surface(f, line)) {
      out.w = s->w;
      out.h = s->h;
      if (const auto at = pages_.add(*s)) {
        out.texture = at->texture;
        out.src = at->src;
      } else {
        out.texture = SDL_CreateTextureFromSurface(renderer_, s);
        out.src = {0, 0, s->w, s->h};
        out.own = out.texture != nullptr;
        if (out.texture) SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
      }
      SDL_FreeSurface(s);
    }
    block.lines.push_back(out);
  }
  block.height =
      block.lines.empty() ? 0 : block.line_skip * (block.lines.size() - 1) + TTF_FontHeight(f);
  return block;
}

}  // namespace updraft::sdl
