#include "bosses/projectile_table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

#include "runtime/real.h"
#include "state/context.h"
#include "state/levels.h"

namespace updraft {
namespace {

constexpr const char* kRectoA = "spr_boss_disparo_recto_A";
constexpr const char* kRectoB = "spr_boss_disparo_recto_B";
constexpr const char* kTowardA = "spr_boss_disparo_toward_A";
constexpr const char* kTowardB = "spr_boss_disparo_toward_B";
constexpr const char* kContA = "spr_boss_disparo_toward_continuo_A";
constexpr const char* kContB = "spr_boss_disparo_toward_continuo_B";
constexpr const char* kContC = "spr_boss_disparo_toward_continuo_C";
constexpr const char* kContD = "spr_boss_disparo_toward_continuo_D";

// The first series' boss levels, 5, 10, ..., 100, in order.
constexpr std::array<LevelProjectiles, kFirstSeries.last / kBossEvery> kRows{{
    {{kRectoA, 6, 3}, {kTowardA, 5, 1}, {kContA, 2.3, 5}},        // 5
    {{kRectoA, 6, 3}, {kTowardA, 5, 1}, {kContA, 2.3, 5}},        // 10
    {{kRectoB, 12, 3}, {kTowardA, 5, 1}, {kContA, 2.3, 2}},       // 15
    {{kRectoA, 10, 3}, {kTowardB, 10, 1}, {kContB, 3, 5}},        // 20
    {{kTowardA, 20, 30}, {kTowardA, 5, 1}, {kContA, 2.3, 5}},     // 25
    {{kRectoA, 6, 3}, {kTowardA, 5, 1}, {kContA, 2.3, 5}},        // 30
    {{kRectoA, 6, 3}, {kTowardA, 5, 1}, {kContA, 2.3, 5}},        // 35
    {{kRectoA, 8, 2}, {kTowardA, 20, 1}, {kContA, 2.3, 5}},       // 40
    {{kRectoA, 6, 3}, {kTowardA, 5, 1}, {kContC, 2.3, 5}},        // 45
    {{kRectoA, 6, 3}, {kTowardA, 5, 1}, {kContA, 4, 5}},          // 50
    {{kRectoA, 6, 3}, {kTowardA, 5, 1}, {kContD, 4, 2}},          // 55
    {{kRectoA, 14, 5}, {kRectoB, 15, 100}, {kContA, 8, 3}},       // 60
    {{kRectoA, 6, 3}, {kTowardB, 10, 100}, {kContA, 2.3, 5}},     // 65
    {{kRectoB, 20, 3}, {kRectoB, 15, 100}, {kContA, 2.3, 5}},     // 70
    {{kRectoA, 6, 3}, {kTowardA, 10, 100}, {kContA, 2.3, 2}},     // 75
    {{kRectoB, 13, 30}, {kRectoB, 15, 100}, {kContD, 2, 3}},      // 80
    {{kRectoA, 6, 3}, {kRectoB, 10, 100}, {kContC, 2.3, 5}},      // 85
    {{kRectoA, 10, 3}, {kTowardA, 8, 100}, {kContA, 2.3, 5}},     // 90
    {{kRectoA, 8, 3}, {kTowardA, 10, 100}, {kContA, 2.3, 5}},     // 95
    {{kTowardB, 25, 30}, {kTowardB, 15, 100}, {kContA, 2.3, 5}},  // 100
}};
static_assert(kRows.back().recto.sprite != nullptr, "a first-series boss level has no row");
static_assert(kLastBossLevel <= 2 * kFirstSeries.last, "a boss level past the rows' reach");

// The second series speeds the first up: straight and aimed by 2, homing to 3 where it was 2.3
// and by 1 otherwise.
LevelProjectiles faster(LevelProjectiles row) {
  row.recto.vlc += 2;
  row.toward.vlc += 2;
  row.continuo.vlc = rt::eq(row.continuo.vlc, 2.3) ? 3 : row.continuo.vlc + 1;
  return row;
}

bool one_of(double nivel, std::initializer_list<double> levels) {
  return std::any_of(levels.begin(), levels.end(), [nivel](double l) { return rt::eq(nivel, l); });
}

}  // namespace

bool projectile_row(double nivel, LevelProjectiles* out) {
  if (!is_boss_level(nivel)) return false;
  const long level = std::lround(nivel);
  const bool second_series = level > kFirstSeries.last;
  const long row_level = second_series ? level - kFirstSeries.last : level;
  const size_t index = static_cast<size_t>(row_level / kBossEvery - 1);
  *out = second_series ? faster(kRows[index]) : kRows[index];
  return true;
}

LevelQuirks level_quirks(double nivel) {
  return {
      .recto_smoke = one_of(nivel, {10, 20, 30, 40, 60, 95, 105, 130}),
      .recto_ignores_shots = one_of(nivel, {15, 115}),
      .recto_no_drop = one_of(nivel, {15}),
      .continuo_aimed_once = one_of(nivel, {50, 55, 60}),
  };
}

}  // namespace updraft
