#include "runtime/geometry.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace updraft::rt {
namespace {

// Most angles repeat from frame to frame (an entity that does not turn, one flying straight), so
// the last values seen are kept by the angle's exact bits: a hit is the very value computed.
struct Remembered {
  uint64_t bits = ~uint64_t{0};  // no angle has these bits: a NaN the arithmetic never makes
  SinCos value{};
};
constexpr int kRememberedBits = 9;
thread_local std::array<Remembered, size_t{1} << kRememberedBits> remembered;

}  // namespace

SinCos remembered_sin_cos_deg(double deg) {
  const auto bits = std::bit_cast<uint64_t>(deg);
  Remembered& r = remembered[(bits * 0x9E3779B97F4A7C15ULL) >> (64 - kRememberedBits)];
  if (r.bits != bits) {
    r = {bits, sim::sin_cos_deg(deg)};
  }
  return r.value;
}

}  // namespace updraft::rt
