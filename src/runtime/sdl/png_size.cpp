/*
 * Reads the width and height straight from the leading bytes and returns a reason for refusal, or
 * an empty string.
 */
#include "runtime/sdl/png_size.h"

#include <cstdint>

namespace updraft::sdl {

namespace {

// Needs four bytes in `p`. The unsigned cast keeps bytes from 0x80 up from being sign-extended; 00
// 00 02 00 gives 512.
uint32_t big_endian(std::string_view p) {
  auto byte = [&](std::size_t i) { return uint32_t{static_cast<unsigned char>(p[i])}; };
  return (byte(0) << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3);
}

}  // namespace

std::string png_size_error(const std::string& path, std::string_view bytes) {
  // The signature, then the first chunk, which must be IHDR: length, type, width, height.
  static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
  if (bytes.substr(0, kSignature.size()) != kSignature)
    return path + ": not a PNG picture: atlases are PNG files";
  // Length is tested first, since substr throws when it starts past the end; it also covers the
  // reads up to byte 23 below.
  if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR")
    return path + ": not a PNG picture: its header is missing or cut short";
  const uint32_t w = big_endian(bytes.substr(16)), h = big_endian(bytes.substr(20));
  if (w == 0 || h == 0 || w > kMaxPictureSide || h > kMaxPictureSide) {
    return path + ": a picture of " + std::to_string(w) + " x " + std::to_string(h) +
           " pixels is refused; atlases are at most " + std::to_string(kMaxPictureSide) +
           " pixels on a side";
  }
  return {};
}

}  // namespace updraft::sdl
