// Reading a PNG file into a surface, judged on its header before anything is decoded (see
// png_size.h): the atlases and the window icon take their pictures only this way.
#pragma once

#include <string>

struct SDL_Surface;

namespace updraft::sdl {

// The picture in `path`, or nullptr with `error` saying why (naming the file). Runs on any
// thread; the caller owns the surface.
SDL_Surface* read_png_file(const std::string& path, std::string& error);

}  // namespace updraft::sdl
