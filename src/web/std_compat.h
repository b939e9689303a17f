// Debian's Emscripten ships libc++ 13, which lacks C++20's std::bit_cast. Every file of the
// browser build sees this first (-include), so the game's code is the same on both builds.
#pragma once

#include <bit>

#ifndef __cpp_lib_bit_cast
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
