// Angles in degrees, counterclockwise, with y growing downward (so +90 points up the scene).
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <numbers>

#include "runtime/sim_math.h"

namespace updraft::rt {

inline double rad_to_deg(double r) {
  return r * 180.0 / std::numbers::pi;
}

// Direction from (x1, y1) to (x2, y2), in [0, 360).
inline double point_direction(double x1, double y1, double x2, double y2) {
  double d = rad_to_deg(sim::atan2(-(y2 - y1), x2 - x1));
  return d < 0 ? d + 360.0 : d;
}

inline double point_distance(double x1, double y1, double x2, double y2) {
  return sim::hypot(x2 - x1, y2 - y1);
}

namespace detail {
// Most angles repeat from frame to frame (an entity that does not turn, one flying straight), so
// the last values seen are kept by the angle's exact bits: a hit is the very value computed.
struct RememberedTurn {
  uint64_t bits = ~uint64_t{0};  // no angle has these bits: a NaN the arithmetic never makes
  SinCos value{};
};
inline constexpr int kRememberedBits = 9;
using RememberedTurns = std::array<RememberedTurn, size_t{1} << kRememberedBits>;
constinit inline thread_local RememberedTurns remembered_turns;
inline RememberedTurn& remembered_turn(uint64_t bits) {
  return remembered_turns[(bits * 0x9E3779B97F4A7C15ULL) >> (64 - kRememberedBits)];
}
// Computes and keeps the angle's values, in a call of its own so that a hit, asked where it is
// used, saves no registers for it.
[[gnu::noinline]] SinCos remember_sin_cos_deg(double deg);
}  // namespace detail

// The sine and cosine of an angle in degrees that is not +0, bit for bit those of
// sim::sin_cos_deg; angles seen lately are not computed again.
inline SinCos remembered_sin_cos_deg(double deg) {
  const detail::RememberedTurn& r = detail::remembered_turn(std::bit_cast<uint64_t>(deg));
  return r.bits == std::bit_cast<uint64_t>(deg) ? r.value : detail::remember_sin_cos_deg(deg);
}

// The sine and cosine of an angle in degrees, bit for bit those of sim::sin_cos_deg. No turn at
// all is by far the most common angle, and is answered where it is asked.
inline SinCos sin_cos_deg(double deg) {
  constexpr SinCos kNoTurn{0.0, 1.0};  // sim::sin_cos_deg(0.0), as the tests check
  return std::bit_cast<uint64_t>(deg) == 0 ? kNoTurn : remembered_sin_cos_deg(deg);
}

inline double lengthdir_x(double len, double dir) {
  return len * sin_cos_deg(dir).cos;
}
inline double lengthdir_y(double len, double dir) {
  return -len * sin_cos_deg(dir).sin;
}

}  // namespace updraft::rt
