/*
 * Turns one 64-bit seed into four state words and derives whole numbers, reals and choices from
 * next_u64, so the order of calls decides what each one returns.
 */
#include "runtime/random.h"

#include <utility>

namespace updraft::rt {
namespace {

uint64_t splitmix64(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

uint64_t rotl(uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}

}  // namespace

// splitmix64 advances the local copy of the seed, giving each state word a different value even
// for seed 0.
void Random::reseed(uint64_t seed) {
  for (auto& word : s_) word = splitmix64(seed);
}

// xoshiro256**: small, fast and fully specified, unlike the standard library's distributions.
uint64_t Random::next_u64() {
  const uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

int64_t Random::irange(int64_t a, int64_t b) {
  if (a > b) std::swap(a, b);
  const uint64_t span = static_cast<uint64_t>(b - a) + 1;
  // Rejection keeps every value equally likely.
  const uint64_t limit = span == 0 ? 0 : UINT64_MAX - UINT64_MAX % span;
  uint64_t v = next_u64();
  while (span != 0 && v >= limit) v = next_u64();
  // For irange(1, 6) the span is 6, and a draw of 20 gives 1 + 20 % 6 = 3.
  return a + static_cast<int64_t>(span == 0 ? v : v % span);
}

double Random::real(double a, double b) {
  // The top 53 bits fit a double exactly, so unit stays below 1.
  const double unit = static_cast<double>(next_u64() >> 11) * 0x1.0p-53;
  return a + (b - a) * unit;
}

double Random::choose(std::initializer_list<double> values) {
  const auto i = irange(0, static_cast<int64_t>(values.size()) - 1);
  return *(values.begin() + i);
}

}  // namespace updraft::rt
