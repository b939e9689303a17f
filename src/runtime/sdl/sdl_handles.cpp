/*
 * Gives each SDL object back through its matching destroy call; unique_ptr runs a deleter only for
 * a non-null pointer.
 */
#include "runtime/sdl/sdl_handles.h"

#include <SDL.h>

namespace updraft::sdl {

void WindowDeleter::operator()(SDL_Window* window) const {
  SDL_DestroyWindow(window);
}

void RendererDeleter::operator()(SDL_Renderer* renderer) const {
  SDL_DestroyRenderer(renderer);
}

void SurfaceDeleter::operator()(SDL_Surface* surface) const {
  SDL_FreeSurface(surface);
}

}  // namespace updraft::sdl
