// The one random generator of a run. It is seeded once and every draw of the game goes through
// it, so a seed and an input script repeat a run to the bit on every build and platform.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

namespace updraft::rt {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { reseed(seed); }
  void reseed(uint64_t seed);

  uint64_t next_u64();
  // A whole number from a to b inclusive, each with equal chance (a and b in either order).
  int64_t irange(int64_t a, int64_t b);
  // A real number in [a, b).
  double real(double a, double b);
  // One of the listed values, each with equal chance.
  double choose(std::initializer_list<double> values);

  const std::array<uint64_t, 4>& state() const { return s_; }

 private:
  std::array<uint64_t, 4> s_{};
};

}  // namespace updraft::rt
