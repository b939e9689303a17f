#include "runtime/sdl/window_icon.h"

#include <SDL.h>
#include <SDL_image.h>

#include "runtime/sdl/png_size.h"

namespace updraft::sdl {

bool set_window_icon(SDL_Window* window, const std::string& png) {
  if (const std::string refused = png_size_error(png); !refused.empty()) {
    SDL_Log("updraft: window icon: %s", refused.c_str());
    return false;
  }
  SDL_Surface* icon = IMG_Load(png.c_str());
  if (!icon) {
    SDL_Log("updraft: window icon %s: %s", png.c_str(), IMG_GetError());
    return false;
  }
  SDL_SetWindowIcon(window, icon);  // SDL keeps its own copy
  SDL_FreeSurface(icon);
  return true;
}

}  // namespace updraft::sdl
