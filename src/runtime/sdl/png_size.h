// The size a PNG file says it has, read from its header before anything is decoded. A decoder
// allocates the whole picture from the header's figures first, so a damaged or hostile file
// that claims 30000 x 30000 pixels would cost gigabytes before failing; atlases past a sane
// size are refused on the header alone.
#pragma once

#include <string>

namespace updraft::sdl {

// Wider or taller than this is refused: no renderer of ours takes a texture past it.
inline constexpr int kMaxPictureSide = 8192;

// Empty when `path` is no PNG (its decoder then judges it) or is one within the limit;
// otherwise why it is refused, naming the file.
std::string png_size_error(const std::string& path);

}  // namespace updraft::sdl
