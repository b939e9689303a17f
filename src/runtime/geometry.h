// Angles in degrees, counterclockwise, with y growing downward (so +90 points up the scene).
#pragma once

#include <bit>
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

// The sine and cosine of an angle in degrees that is not +0, bit for bit those of
// sim::sin_cos_deg; angles seen lately are not computed again.
SinCos remembered_sin_cos_deg(double deg);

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
