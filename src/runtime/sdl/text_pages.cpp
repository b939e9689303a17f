/*
 * Packs small pictures into rows on a few fixed-size textures. add() converts a picture to the
 * pages' format and white() supplies a single texel; both go through place(), which asks room()
 * for a spot and uploads the pixels with their ring. Emptying keeps the textures and only resets
 * the cursors and raises the generation, so whoever holds a place must compare generations before
 * drawing from it.
 */
#include "runtime/sdl/text_pages.h"

#include <SDL.h>

#include <algorithm>

namespace updraft::sdl {

namespace {

constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

}  // namespace

TextPages::~TextPages() {
  for (Page& p : pages_) SDL_DestroyTexture(p.texture);
}

std::optional<std::pair<SDL_Texture*, SDL_Point>> TextPages::room(int w, int h) {
  // The sizes include the ring, so the largest picture is 510 pixels a side.
  if (w > kSide || h > kSide || failed_) return std::nullopt;
  for (;;) {
    if (current_ < pages_.size()) {
      Page& p = pages_[current_];
      // With x at 500 in a row 20 high, a block 30 wide goes to x 0, 20 pixels further down.
      if (p.x + w > kSide) {  // the next row
        p.y += p.row_h;
        p.x = 0;
        p.row_h = 0;
      }
      if (p.y + h <= kSide) {
        const SDL_Point at{p.x, p.y};
        p.x += w;
        p.row_h = std::max(p.row_h, h);
        return std::pair{p.texture, at};
      }
      // A page passed over for one tall block takes no smaller ones either until the pages are
      // emptied.
      ++current_;
      continue;
    }
    if (pages_.size() < static_cast<size_t>(kPages)) {
      SDL_Texture* t =
          SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
      if (!t) {
        failed_ = true;
        return std::nullopt;
      }
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      pages_.push_back({t});
      continue;
    }
    // The first emptying need not wait; after one at frame 300 the next comes at frame 420 or
    // later.
    if (generation_ > 0 && frame_ - emptied_at_ < kResetFrames) return std::nullopt;
    empty();
  }
}

void TextPages::empty() {
  for (Page& p : pages_) p.x = p.y = p.row_h = 0;
  current_ = 0;
  white_.reset();
  ++generation_;
  emptied_at_ = frame_;
}

std::optional<PagePlace> TextPages::place(const uint32_t* pixels, int w, int h, int pitch_pixels) {
  const int pw = w + 2, ph = h + 2;
  const auto at = room(pw, ph);
  if (!at) return std::nullopt;
  // The ring repeats the nearest edge pixel, as sampling past a texture's own edge does.
  std::vector<uint32_t> ringed(static_cast<size_t>(pw) * static_cast<size_t>(ph));
  for (int y = 0; y < ph; ++y) {
    // Clamping makes the ring: for a picture 3 wide, x from 0 to 4 reads columns 0, 0, 1, 2, 2.
    const int sy = std::clamp(y - 1, 0, h - 1);
    for (int x = 0; x < pw; ++x) {
      const int sx = std::clamp(x - 1, 0, w - 1);
      ringed[static_cast<size_t>(y * pw + x)] = pixels[sy * pitch_pixels + sx];
    }
  }
  const SDL_Rect to{at->second.x, at->second.y, pw, ph};
  if (SDL_UpdateTexture(at->first, &to, ringed.data(), pw * 4) != 0) return std::nullopt;
  return PagePlace{at->first, {to.x + 1, to.y + 1, w, h}};
}

std::optional<PagePlace> TextPages::add(const SDL_Surface& picture) {
  if (picture.w <= 0 || picture.h <= 0) return std::nullopt;
  std::vector<uint32_t> pixels(static_cast<size_t>(picture.w) * static_cast<size_t>(picture.h));
  if (SDL_ConvertPixels(picture.w, picture.h, picture.format->format, picture.pixels, picture.pitch,
                        kFormat, pixels.data(), picture.w * 4) != 0) {
    return std::nullopt;
  }
  return place(pixels.data(), picture.w, picture.h, picture.w);
}

std::optional<PagePlace> TextPages::white() {
  if (!white_) {
    const uint32_t texel = 0xffffffff;
    white_ = place(&texel, 1, 1, 1);
  }
  return white_;
}

}  // namespace updraft::sdl
