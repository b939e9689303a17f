// Number conventions shared by every kind: reals compared with a small tolerance, truth above 0.5,
// and durations in seconds turned into whole frames at the fixed logic rate.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

namespace updraft::rt {

inline constexpr int kFramesPerSecond = 60;

// Tolerance of real comparisons: a scale stepped by 0.005 from 1 must reach 0.95 exactly.
inline constexpr double kEpsilon = 1e-5;

inline bool eq(double a, double b) {
  return std::fabs(a - b) < kEpsilon;
}
inline bool truthy(double v) {
  return v > 0.5;
}

// The largest whole number below which every whole number is a double: 2^53.
inline constexpr int64_t kMaxExactWhole = int64_t{1} << 53;

// `v` as an integer when it is a whole number within [lo, hi], else nullopt. The range is checked
// on the double before the cast, since casting a double that the integer cannot hold (1e30, NaN)
// is undefined; the bounds lie within +-2^53, where the comparison itself is exact.
inline std::optional<int64_t> whole_within(double v, int64_t lo, int64_t hi) {
  if (!(v >= static_cast<double>(lo) && v <= static_cast<double>(hi)) || v != std::trunc(v)) {
    return std::nullopt;
  }
  return static_cast<int64_t>(v);
}

// A duration in seconds as whole frames: 0.15 s is 9 frames, 0.1 s is 6. The range is checked
// on the double before the cast: a duration past what a timer holds stops at its end, and one
// that is not a number is none.
inline int32_t frames(double seconds) {
  const double f = std::round(seconds * kFramesPerSecond);
  if (std::isnan(f)) return 0;
  if (f >= static_cast<double>(INT32_MAX)) return INT32_MAX;
  if (f <= static_cast<double>(INT32_MIN)) return INT32_MIN;
  return static_cast<int32_t>(f);
}

}  // namespace updraft::rt
