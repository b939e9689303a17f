// SDL's software renderer's own turned pictures of sprites, kept for the next draw that needs the
// same one. The renderer turns a sprite by copying it into a picture of its own, turning that
// into another (sampling every pixel between four) and blending it; the turned picture depends
// on nothing but the piece, its size in whole pixels, the angle, the pivot, the mirroring and the
// atlas's scale mode, not on where it is drawn. Spinning rocks step through the same angles, so
// the picture SDL made once can be blended again as a plain copy.
//
// A picture is taken the second time its key is seen (a key seen once, such as a coin's
// ever-changing angle, costs no copy), by letting SDL draw the sprite unblended into a clear
// texture: its unblended path clears the turned area, puts the picture's alpha and then adds its
// colours, which leaves exactly the picture it would have blended. The least recently drawn go
// once the pictures pass a budget.
#pragma once

#include <SDL_rect.h>
#include <SDL_render.h>

#include <cstddef>
#include <list>
#include <unordered_map>

namespace updraft::sdl {

// The box SDL's software renderer puts a w x h picture in when it turns it by `angle` (degrees
// clockwise) about `pivot`, from the unturned picture's corner: around its turned pixel centres,
// the same sums in the same order, so that an edge on a whole pixel falls where SDL's does.
SDL_Rect sdl_turned_box(int w, int h, double angle, const SDL_FPoint& pivot);

class TurnCache {
 public:
  // Pictures held at most, in bytes.
  static constexpr size_t kBudget = 4u << 20;
  // Keys seen once and not yet again kept at most.
  static constexpr size_t kMaxSeenOnce = 4096;

  explicit TurnCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TurnCache();
  TurnCache(const TurnCache&) = delete;
  TurnCache& operator=(const TurnCache&) = delete;

  // As TurnedPieces::copy, for any turn and mirroring; the caller has checked that the renderer
  // is SDL's software one, unscaled, and that the atlas blends and is not turned in a format of
  // its own. w x h is the destination's size cut to whole pixels.
  bool copy(SDL_Texture* atlas, const SDL_Rect& src, const SDL_FRect& dst, double angle,
            const SDL_FPoint& pivot, SDL_RendererFlip flip);

  void forget(SDL_Texture* atlas);
  size_t held_bytes() const { return held_; }

 private:
  struct Key {
    SDL_Texture* atlas;
    SDL_Rect src;
    int w, h;
    double angle;
    float pivot_x, pivot_y;
    int flip;
    int scale_mode;
    bool operator==(const Key& o) const;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Picture {
    SDL_Texture* texture = nullptr;  // null while the key has been seen only once
    SDL_Rect at{};                   // from the corner of the destination cut to whole pixels
    std::list<Key>::iterator use;    // in uses_, when there is a texture
  };

  SDL_Texture* take(SDL_Texture* atlas, const Key& key, const SDL_FRect& dst, const SDL_Rect& at);
  void drop(std::unordered_map<Key, Picture, KeyHash>::iterator it);

  SDL_Renderer* renderer_;
  std::unordered_map<Key, Picture, KeyHash> pictures_;
  std::list<Key> uses_;  // keys with a texture, the most recently drawn first
  size_t held_ = 0;
};

}  // namespace updraft::sdl
