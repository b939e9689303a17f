#include "bosses/projectile_table.h"

#include <gtest/gtest.h>

#include <string>

namespace updraft {
namespace {

struct RowCase {
  double nivel;
  ProjectileSetting recto, toward, continuo;
};

void expect_setting(const ProjectileSetting& want, const ProjectileSetting& got, const char* what,
                    double nivel) {
  SCOPED_TRACE(std::string(what) + " at level " + std::to_string(nivel));
  EXPECT_EQ(std::string(want.sprite), got.sprite);
  EXPECT_DOUBLE_EQ(want.vlc, got.vlc);
  EXPECT_DOUBLE_EQ(want.vida, got.vida);
}

TEST(ProjectileTable, ListedAndDerivedRows) {
  const RowCase cases[] = {
      {5,
       {"spr_boss_disparo_recto_A", 6, 3},
       {"spr_boss_disparo_toward_A", 5, 1},
       {"spr_boss_disparo_toward_continuo_A", 2.3, 5}},
      {15,
       {"spr_boss_disparo_recto_B", 12, 3},
       {"spr_boss_disparo_toward_A", 5, 1},
       {"spr_boss_disparo_toward_continuo_A", 2.3, 2}},
      {60,
       {"spr_boss_disparo_recto_A", 14, 5},
       {"spr_boss_disparo_recto_B", 15, 100},
       {"spr_boss_disparo_toward_continuo_A", 8, 3}},
      {100,
       {"spr_boss_disparo_toward_B", 25, 30},
       {"spr_boss_disparo_toward_B", 15, 100},
       {"spr_boss_disparo_toward_continuo_A", 2.3, 5}},
      // The second series: the row 100 below, straight and aimed 2 faster, homing 3 for 2.3.
      {105,
       {"spr_boss_disparo_recto_A", 8, 3},
       {"spr_boss_disparo_toward_A", 7, 1},
       {"spr_boss_disparo_toward_continuo_A", 3, 5}},
      {120,
       {"spr_boss_disparo_recto_A", 12, 3},
       {"spr_boss_disparo_toward_B", 12, 1},
       {"spr_boss_disparo_toward_continuo_B", 4, 5}},
      {125,
       {"spr_boss_disparo_toward_A", 22, 30},
       {"spr_boss_disparo_toward_A", 7, 1},
       {"spr_boss_disparo_toward_continuo_A", 3, 5}},
      {160,
       {"spr_boss_disparo_recto_A", 16, 5},
       {"spr_boss_disparo_recto_B", 17, 100},
       {"spr_boss_disparo_toward_continuo_A", 9, 3}},
      {180,
       {"spr_boss_disparo_recto_B", 15, 30},
       {"spr_boss_disparo_recto_B", 17, 100},
       {"spr_boss_disparo_toward_continuo_D", 3, 3}},
      {200,
       {"spr_boss_disparo_toward_B", 27, 30},
       {"spr_boss_disparo_toward_B", 17, 100},
       {"spr_boss_disparo_toward_continuo_A", 3, 5}},
  };
  for (const RowCase& c : cases) {
    LevelProjectiles row{};
    ASSERT_TRUE(projectile_row(c.nivel, &row)) << c.nivel;
    expect_setting(c.recto, row.recto, "straight", c.nivel);
    expect_setting(c.toward, row.toward, "aimed", c.nivel);
    expect_setting(c.continuo, row.continuo, "homing", c.nivel);
  }
}

TEST(ProjectileTable, NoRowAwayFromBossLevels) {
  for (double nivel : {0.0, 1.0, 7.0, 101.0, 104.0, 131.0, 205.0, 4.0}) {
    LevelProjectiles row{};
    EXPECT_FALSE(projectile_row(nivel, &row)) << nivel;
  }
}

struct QuirkCase {
  double nivel;
  bool smoke, ignores_shots, no_drop, aimed_once;
};

TEST(ProjectileTable, PerLevelBehavioursHoldOnlyWhereListed) {
  const QuirkCase cases[] = {
      {5, false, false, false, false},   {10, true, false, false, false},
      {15, false, true, true, false},    {115, false, true, false, false},
      {20, true, false, false, false},   {110, false, false, false, false},
      {105, true, false, false, false},  {130, true, false, false, false},
      {95, true, false, false, false},   {50, false, false, false, true},
      {55, false, false, false, true},   {60, true, false, false, true},
      {65, false, false, false, false},  {150, false, false, false, false},
      {160, false, false, false, false},
  };
  for (const QuirkCase& c : cases) {
    const LevelQuirks q = level_quirks(c.nivel);
    SCOPED_TRACE(c.nivel);
    EXPECT_EQ(c.smoke, q.recto_smoke);
    EXPECT_EQ(c.ignores_shots, q.recto_ignores_shots);
    EXPECT_EQ(c.no_drop, q.recto_no_drop);
    EXPECT_EQ(c.aimed_once, q.continuo_aimed_once);
  }
}

}  // namespace
}  // namespace updraft
