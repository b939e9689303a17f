// The boss projectiles' settings by level: sprite, speed and hit points of each of the three kinds,
// and the few behaviours that only some levels have.
#pragma once

namespace updraft {

struct ProjectileSetting {
  const char* sprite;
  double vlc;   // speed, px per frame
  double vida;  // hit points
};

struct LevelProjectiles {
  ProjectileSetting recto, toward, continuo;
};

// The row of a boss level: the first series' boss levels are listed, and a later one takes the
// row of the level a first series below it (105 that of 5), with faster projectiles. False for
// any other level, where `out` is left alone.
bool projectile_row(double nivel, LevelProjectiles* out);

// The aimed projectile away from the boss levels (fired by enemy craft).
inline constexpr ProjectileSetting kTowardDefault{"spr_boss_disparo_toward", 5, 1};

// Behaviours that hold at exactly the levels listed; they are not carried to the derived rows.
struct LevelQuirks {
  bool recto_smoke;          // the straight projectile trails grey smoke
  bool recto_ignores_shots;  // the player's shots pass through the straight projectile
  bool recto_no_drop;        // a straight projectile worn down leaves no drop
  bool continuo_aimed_once;  // the homing projectile is aimed once and flies straight
};
LevelQuirks level_quirks(double nivel);

}  // namespace updraft
