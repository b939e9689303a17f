// Whether a file's bytes are a PNG of a sane size, judged on its header before anything is
// decoded. A decoder allocates the whole picture from the header's figures first, so a damaged
// or hostile file that claims 30000 x 30000 pixels would cost gigabytes before failing. Every
// picture format says its size in its own header, so atlases are PNG and only PNG: a file of
// any other kind is refused before a decoder sees it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace updraft::sdl {

// Wider or taller than this is refused: no renderer of ours takes a texture past it.
inline constexpr int kMaxPictureSide = 8192;

// The largest atlas file read. The largest committed one is some 600 kB; a PNG of the largest
// side compresses to far less than this unless it is noise.
inline constexpr std::size_t kMaxPictureFileBytes = std::size_t{64} << 20;

// Empty when `bytes` (the file `path`) start with a PNG signature and an IHDR within the limit;
// otherwise why the file is refused, naming it.
std::string png_size_error(const std::string& path, std::string_view bytes);

}  // namespace updraft::sdl
