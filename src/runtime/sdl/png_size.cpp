#include "runtime/sdl/png_size.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace updraft::sdl {

namespace {

uint32_t big_endian(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

}  // namespace

std::string png_size_error(const std::string& path) {
  // The signature, then the first chunk, which must be IHDR: length, type, width, height.
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::array<unsigned char, 24> head{};
  std::ifstream in(path, std::ios::binary);
  in.read(reinterpret_cast<char*>(head.data()), head.size());
  if (in.gcount() < 8 || std::memcmp(head.data(), kSignature, 8) != 0) return {};
  if (in.gcount() < static_cast<std::streamsize>(head.size()) ||
      std::memcmp(head.data() + 12, "IHDR", 4) != 0) {
    return path + ": not a PNG picture: its header is missing or cut short";
  }
  const uint32_t w = big_endian(head.data() + 16), h = big_endian(head.data() + 20);
  if (w == 0 || h == 0 || w > kMaxPictureSide || h > kMaxPictureSide) {
    return path + ": a picture of " + std::to_string(w) + " x " + std::to_string(h) +
           " pixels is refused; atlases are at most " + std::to_string(kMaxPictureSide) +
           " pixels on a side";
  }
  return {};
}

}  // namespace updraft::sdl
