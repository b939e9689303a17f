// Which levels there are. The levels come in two series, each a run of numbers with a scene of
// its own; the numbers between them (101 to 107) have none, and finishing the last level of a
// series leads back to the menu. Every fifth level up to 200 is a boss level, also past the
// last scene, and a boss level of the second series fights with the projectiles of the one a
// first series' length below it.
#pragma once

#include <array>
#include <vector>

#include "runtime/real.h"

namespace updraft {

struct LevelSeries {
  int first, last;
};
inline constexpr LevelSeries kFirstSeries{1, 100};
inline constexpr LevelSeries kSecondSeries{108, 130};
inline constexpr std::array<LevelSeries, 2> kLevelSeries{kFirstSeries, kSecondSeries};

inline constexpr int kBossEvery = 5;
inline constexpr int kLastBossLevel = 200;

// Whether level n has a scene, room_nivel_NNN.
constexpr bool has_level_scene(int n) {
  for (const LevelSeries& s : kLevelSeries) {
    if (n >= s.first && n <= s.last) return true;
  }
  return false;
}

// Every level with a scene, in order.
inline std::vector<int> levels_with_scenes() {
  std::vector<int> out;
  for (const LevelSeries& s : kLevelSeries) {
    for (int n = s.first; n <= s.last; ++n) out.push_back(n);
  }
  return out;
}

// A boss level is a whole multiple of kBossEvery from kBossEvery to kLastBossLevel.
inline bool is_boss_level(double nivel) {
  if (!(nivel >= kBossEvery && nivel <= kLastBossLevel)) return false;  // nor is a NaN
  // Asked by everything on a course every frame. A whole number is a multiple or lies at least
  // a fifth away from one, so its answer is the remainder's, without a division of doubles.
  const auto whole = static_cast<int>(nivel);
  if (whole == nivel) return whole % kBossEvery == 0;
  const double q = nivel / kBossEvery;
  return rt::eq(q, static_cast<double>(static_cast<long long>(q + 0.5)));
}

}  // namespace updraft
