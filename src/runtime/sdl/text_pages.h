// Shared textures ("pages") that hold rendered lines of text side by side, and one white texel
// that fills are drawn from. A screen's labels, their shadows and its filled bars then come
// from one texture, which the browser's renderer draws in one call rather than one per line.
//
// Each picture is set inside a ring that repeats its edge pixels, so that filtering at its
// edges reads what a texture of its own would give there. The software renderer draws the same
// picture; a GPU's filtering, from coordinates in a larger texture, rounds a few pixels of a
// label drawn between whole pixels one level in 255 the other way (the menu in Chromium at a
// pixel ratio of 3: 411 of 2,962,440 pixels). Rows are filled
// left to right and pages top to bottom; nothing is freed line by line. When every page is
// full they are all emptied, at most once every kResetFrames frames (the cache rebuilds what
// it still draws); until then, a line that finds no room is left to a texture of its own.
#pragma once

#include <SDL_rect.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace updraft::sdl {

// A picture's place in a page.
struct PagePlace {
  SDL_Texture* texture = nullptr;
  SDL_Rect src{};  // the picture itself, inside its ring
};

class TextPages {
 public:
  static constexpr int kSide = 512;  // of a page, in pixels
  static constexpr int kPages = 4;   // at most
  static constexpr uint64_t kResetFrames = 120;

  explicit TextPages(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextPages();
  TextPages(const TextPages&) = delete;
  TextPages& operator=(const TextPages&) = delete;

  // A rendered line; none when it finds no room or is larger than a page.
  std::optional<PagePlace> add(const SDL_Surface& picture);
  // The white texel, in a page; none when no page can be had.
  std::optional<PagePlace> white();
  // Counts a drawn frame; the pages are emptied no sooner than kResetFrames after the last time.
  void next_frame() { ++frame_; }
  // Changes whenever the pages are emptied: a place taken under another one is gone.
  uint64_t generation() const { return generation_; }

 private:
  struct Page {
    SDL_Texture* texture = nullptr;
    int x = 0, y = 0, row_h = 0;  // where the current row goes on, and its height so far
  };
  // Room for a w x h block in the last page or a new one; none when all are full.
  std::optional<std::pair<SDL_Texture*, SDL_Point>> room(int w, int h);
  std::optional<PagePlace> place(const uint32_t* pixels, int w, int h, int pitch_pixels);
  void empty();

  SDL_Renderer* renderer_;
  std::vector<Page> pages_;
  size_t current_ = 0;  // the page being filled
  std::optional<PagePlace> white_;
  uint64_t generation_ = 0;
  uint64_t frame_ = 0, emptied_at_ = 0;
  bool failed_ = false;  // a page could not be made: lines keep textures of their own
};

}  // namespace updraft::sdl
