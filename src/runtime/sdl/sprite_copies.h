// Copies of one sprite that nearly every screen draws among its own sprites (the coins), put
// into room that no sprite uses in each other atlas as it becomes a texture. Drawn between two
// sprites of that atlas, the sprite is taken from the copy, so the run stays on one texture:
// the browser's renderer draws each run of one texture in one call, and a level that draws
// its coins among its rocks otherwise makes two calls for every coin row.
//
// A copy holds the sprite's frames with the ring of pixels round them, and is set one pixel
// clear of any other sprite's frames, so that each is filtered from the same pixels as before.
// The software renderer draws the same picture; a GPU's filtering, from coordinates in an atlas
// of another size, rounds a few of the coins' pixels one level in 255 the other way (level 129
// in Chromium: 112 of 2,962,440 pixels at a pixel ratio of 3).
#pragma once

#include <SDL_rect.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/sprite.h"

struct SDL_Surface;
struct SDL_Texture;

namespace updraft::sdl {

// Where a block of `w` x `h` pixels fits in a `width` x `height` atlas, one pixel clear of
// every rectangle in `used` (and of nothing beyond the atlas's edges): its top-left corner, the
// topmost then leftmost of the corners tried; none when it fits nowhere.
std::optional<SDL_Point> free_spot(int width, int height, int w, int h,
                                   const std::vector<SDL_Rect>& used);

class SpriteCopies {
 public:
  explicit SpriteCopies(const rt::SpriteRegistry& sprites) : sprites_(sprites) {}

  // Copies the sprite from now on; one whose frames were cut into pieces is not copied.
  void share(rt::SpriteId id);
  rt::SpriteId shared() const { return id_; }

  // An atlas has just become a texture, from this picture: the shared sprite's pixels are
  // taken from its own atlas, and room is found for them in any other.
  void uploaded(const std::string& atlas, const SDL_Surface& picture);

  // The shared sprite as drawn from `atlas`, whose texture is `texture`: its frames' place in
  // the copy, written into the texture the first time; null when the atlas holds no copy.
  const rt::SpriteInfo* in(const std::string& atlas, SDL_Texture* texture);

 private:
  struct Copy {
    rt::SpriteInfo info;  // the shared sprite's, placed in this atlas
    bool written = false;
  };
  const rt::SpriteRegistry& sprites_;
  rt::SpriteId id_ = rt::kNoSprite;
  SDL_Rect block_{};                    // the frames and their ring, in the sprite's own atlas
  std::vector<uint32_t> pixels_;        // of block_, once its atlas has been a texture
  uint32_t format_ = 0;                 // their SDL pixel format
  std::map<std::string, Copy> copies_;  // by atlas, for its current texture
};

}  // namespace updraft::sdl
