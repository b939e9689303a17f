/*
 * Reads a PNG into a surface, gives it to SDL as the window's icon and frees it; a failed read
 * leaves the window as it was.
 */
#include "runtime/sdl/window_icon.h"

#include <SDL.h>

#include "runtime/sdl/png_file.h"

namespace updraft::sdl {

bool set_window_icon(SDL_Window* window, const std::string& png) {
  std::string error;
  SDL_Surface* icon = read_png_file(png, error);
  if (!icon) {
    SDL_Log("updraft: window icon %s", error.c_str());
    return false;
  }
  SDL_SetWindowIcon(window, icon);  // SDL keeps its own copy
  SDL_FreeSurface(icon);
  return true;
}

}  // namespace updraft::sdl
