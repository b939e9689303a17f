// Quarter-turned copies of the sprite pieces a turned camera draws, for SDL's software renderer.
// A turned camera draws sprites a quarter turn from their atlas, and the software renderer turns
// a sprite by copying it into a picture of its own, turning that into another and only then
// blending it: for every sprite, every frame. A piece turned once lets those draws be plain
// copies, which blend straight from it.
//
// The copy stands in only where SDL's own turn gives the very same pixels: a quarter turn
// counterclockwise (or three quarters mirrored both ways, the same picture), at one output pixel
// per sprite pixel, blended. SDL then copies the piece unscaled into a picture of its own
// format, turns it by moving whole pixels and blends that picture one to one at a place its
// sizing code works out; the copy is in that format and is drawn at that place. Other turns,
// mirrorings and scales go to a cache of SDL's own turned pictures (turn_cache.h). Other blend
// modes, a renderer scale and other renderers keep SDL's own path.
//
// Copies are of the pieces drawn, not of whole atlases: a level draws a few small pieces of an
// atlas turned, and the atlas itself stays for everything else (unturned screens, the other
// sprites, the background tiles), so a whole turned atlas would hold its pixels twice.
#pragma once

#include <SDL_rect.h>
#include <SDL_render.h>

#include <cstddef>
#include <unordered_map>

#include "runtime/sdl/turn_cache.h"

namespace updraft::sdl {

class TurnedPieces {
 public:
  // Stands in only on SDL's software renderer.
  explicit TurnedPieces(SDL_Renderer* renderer);
  ~TurnedPieces();
  TurnedPieces(const TurnedPieces&) = delete;
  TurnedPieces& operator=(const TurnedPieces&) = delete;

  // Draws what SDL_RenderCopyExF(renderer, atlas, &src, &dst, angle, &pivot, flip) would, pixel
  // for pixel: a quarter turn as a plain copy from the piece's turned copy, made the first time
  // it is needed (switching the render target for a moment), any other turn through the cache
  // of SDL's turned pictures; false, having drawn nothing, where neither can stand in. The
  // atlas's colour, alpha and blend settings apply as they are.
  bool copy(SDL_Texture* atlas, const SDL_Rect& src, const SDL_FRect& dst, double angle,
            const SDL_FPoint& pivot, SDL_RendererFlip flip);

  // Frees the copies of the atlas's pieces; called before the atlas itself is freed, since
  // another atlas may come back at its address.
  void forget(SDL_Texture* atlas);

 private:
  SDL_Renderer* renderer_;
  bool software_ = false;
  std::unordered_map<Piece, SDL_Texture*, PieceHash> copies_;  // null where none could be made
  TurnCache cache_;  // SDL's own turned pictures, for the draws no turned piece stands in for
};

}  // namespace updraft::sdl
