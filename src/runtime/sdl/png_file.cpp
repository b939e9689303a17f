#include "runtime/sdl/png_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include "runtime/data_file.h"
#include "runtime/load_error.h"
#include "runtime/sdl/png_size.h"

namespace updraft::sdl {

SDL_Surface* read_png_file(const std::string& path, std::string& error) {
  // Read whole before it is judged, so that what is decoded is what was checked.
  std::string bytes;
  try {
    bytes = rt::read_regular_file(path, kMaxPictureFileBytes);
  } catch (const rt::LoadError& e) {
    error = e.what();
    return nullptr;
  }
  if (error = png_size_error(path, bytes); !error.empty()) return nullptr;
  SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* s = in ? IMG_LoadPNG_RW(in) : nullptr;
  if (in) SDL_RWclose(in);
  if (!s) error = path + ": " + IMG_GetError();
  return s;
}

}  // namespace updraft::sdl
