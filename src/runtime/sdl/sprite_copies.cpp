/*
 * Finds room in other atlases for one shared sprite and supplies it from there. share() picks the
 * sprite and forgets earlier state; uploaded() then reads the sprite's pixels from its own atlas
 * or reserves a spot in another, and in() writes them into that spot on first use. Because the
 * write is put off, the atlases may be uploaded in any order: in() returns null until the pixels
 * are known.
 */
#include "runtime/sdl/sprite_copies.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace updraft::sdl {

namespace {

// The rectangle grown by a pixel on every side.
SDL_Rect ringed(const SDL_Rect& r) {
  return {r.x - 1, r.y - 1, r.w + 2, r.h + 2};
}

}  // namespace

std::optional<SDL_Point> free_spot(int width, int height, int w, int h,
                                   const std::vector<SDL_Rect>& used) {
  // A free spot can always be slid up and left until it meets an edge or a used rectangle's
  // margin, so those are the only corners to try.
  std::vector<int> xs{0}, ys{0};
  // A rectangle at x 10, 20 wide, offers x = 31, which leaves column 30 empty between the two.
  for (const SDL_Rect& r : used) {
    xs.push_back(r.x + r.w + 1);
    ys.push_back(r.y + r.h + 1);
  }
  std::sort(xs.begin(), xs.end());
  std::sort(ys.begin(), ys.end());
  for (const int y : ys) {
    for (const int x : xs) {
      if (x < 0 || y < 0 || x + w > width || y + h > height) continue;
      // Only the new block is grown, so a used rectangle that merely touches it counts as an
      // overlap and the one-pixel gap holds.
      const SDL_Rect spot = ringed({x, y, w, h});
      const bool clear = std::none_of(used.begin(), used.end(), [&](const SDL_Rect& r) {
        return SDL_HasIntersection(&spot, &r) == SDL_TRUE;
      });
      if (clear) return SDL_Point{x, y};
    }
  }
  return std::nullopt;
}

void SpriteCopies::share(rt::SpriteId id) {
  id_ = rt::kNoSprite;
  pixels_.clear();
  copies_.clear();
  if (id == rt::kNoSprite || !sprites_.info(id).pieces.empty()) return;
  const rt::SpriteInfo& info = sprites_.info(id);
  id_ = id;
  // The frames lie side by side in one row: four of 16 x 16 at (33, 1) give a block at (32, 0) of
  // 66 x 18.
  block_ = ringed({info.atlas_x, info.atlas_y, info.frames * info.width, info.height});
}

void SpriteCopies::uploaded(const std::string& atlas, const SDL_Surface& picture) {
  if (id_ == rt::kNoSprite) return;
  copies_.erase(atlas);  // a new texture holds no copy yet
  const rt::SpriteInfo& home = sprites_.info(id_);
  if (picture.format->BytesPerPixel != 4) return;
  if (atlas == home.atlas) {
    const SDL_Rect whole{0, 0, picture.w, picture.h};
    SDL_Rect inside;
    // A block whose ring passes the picture's edge is left out, as the row copies below would read
    // outside the surface.
    if (!SDL_IntersectRect(&block_, &whole, &inside) || !SDL_RectEquals(&inside, &block_)) return;
    pixels_.resize(static_cast<size_t>(block_.w) * static_cast<size_t>(block_.h));
    const auto* src = static_cast<const uint8_t*>(picture.pixels);
    // Row by row, because the surface's pitch may be wider than its pixels.
    for (int row = 0; row < block_.h; ++row) {
      std::memcpy(&pixels_[static_cast<size_t>(row) * static_cast<size_t>(block_.w)],
                  src + static_cast<size_t>(block_.y + row) * static_cast<size_t>(picture.pitch) +
                      static_cast<size_t>(block_.x) * 4,
                  static_cast<size_t>(block_.w) * 4);
    }
    format_ = picture.format->format;
    return;
  }
  std::vector<SDL_Rect> used;
  for (size_t i = 0; i < sprites_.size(); ++i) {
    const rt::SpriteInfo& s = sprites_.info(static_cast<rt::SpriteId>(i));
    if (s.atlas != atlas) continue;
    for (int f = 0; f < s.frames; ++f) {
      const rt::FramePiece p = rt::frame_piece(s, f);
      used.push_back({p.x, p.y, p.w, p.h});
    }
  }
  const std::optional<SDL_Point> at = free_spot(picture.w, picture.h, block_.w, block_.h, used);
  if (!at) return;
  Copy copy{home};
  copy.info.atlas = atlas;
  // The spot found includes the ring, so the frames start one pixel further in.
  copy.info.atlas_x = at->x + 1;
  copy.info.atlas_y = at->y + 1;
  copies_.emplace(atlas, std::move(copy));
}

const rt::SpriteInfo* SpriteCopies::in(const std::string& atlas, SDL_Texture* texture) {
  const auto it = copies_.find(atlas);
  if (it == copies_.end() || pixels_.empty() || !texture) return nullptr;
  Copy& copy = it->second;
  if (!copy.written) {
    Uint32 format = 0;
    if (SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
    std::vector<uint32_t> converted(pixels_.size());
    const int pitch = block_.w * 4;
    if (SDL_ConvertPixels(block_.w, block_.h, format_, pixels_.data(), pitch, format,
                          converted.data(), pitch) != 0) {
      // Dropping the copy ends the attempts for this texture; the atlas's next upload reserves a
      // spot anew.
      copies_.erase(it);
      return nullptr;
    }
    const SDL_Rect to{copy.info.atlas_x - 1, copy.info.atlas_y - 1, block_.w, block_.h};
    if (SDL_UpdateTexture(texture, &to, converted.data(), pitch) != 0) {
      copies_.erase(it);
      return nullptr;
    }
    copy.written = true;
  }
  return &copy.info;
}

}  // namespace updraft::sdl
