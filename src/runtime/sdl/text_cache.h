// Rendered texts, kept between frames. Every screen draws its labels anew each frame, so each
// distinct text is shaped and rasterised once and then only copied. Lines are rendered white
// and take their colour and alpha when drawn, so a text and its black shadow share one entry.
// The cache holds at most `capacity` texts and drops the least recently drawn one beyond that.
// Lines go into shared pages (text_pages.h) where they find room, into textures of their own
// where they do not.
#pragma once

#include <SDL_rect.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/draw_list.h"
#include "runtime/sdl/font_set.h"
#include "runtime/sdl/text_pages.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace updraft::sdl {

// One line of text shaped and rendered white on transparent; null for an empty line or when
// the font is missing. The caller frees it.
SDL_Surface* render_line_surface(TTF_Font* font, std::string_view text);

struct TextLine {
  SDL_Texture* texture = nullptr;  // null for an empty line
  SDL_Rect src{};                  // the line in `texture`
  bool own = false;                // `texture` is the line's alone, not a page
  int w = 0, h = 0;                // output pixels
};

struct TextBlock {
  std::vector<TextLine> lines;
  double line_skip = 0;  // output pixels from one line's top to the next
  double height = 0;     // of the whole block
};

class TextCache {
 public:
  TextCache(SDL_Renderer* renderer, FontSet& fonts, size_t capacity = 512);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The text as TextCmd asks (wrap width and line separation in screen pixels; < 0 for none
  // and the font's own), rendered at `scale` output pixels per screen pixel.
  const TextBlock& get(rt::FontId font, const std::string& text, double wrap, double line_sep,
                       double scale);
  size_t size() const { return order_.size(); }
  TextPages& pages() { return pages_; }

 private:
  struct Entry {
    std::string key;
    TextBlock block;
    uint64_t generation;  // of the pages when it was built
  };
  TextBlock build(rt::FontId font, const std::string& text, double wrap, double line_sep,
                  double scale);
  // As build(), on pages that were not emptied on the way.
  TextBlock build_fresh(rt::FontId font, const std::string& text, double wrap, double line_sep,
                        double scale);
  void free_block(TextBlock& block);

  SDL_Renderer* renderer_;
  FontSet& fonts_;
  TextPages pages_;
  size_t capacity_;
  std::list<Entry> order_;  // most recently drawn first
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace updraft::sdl
