// The boss projectiles' settings by level: sprite, speed and hit points of each of the three kinds,
// and the few behaviours that only some levels have, read from assets/bosses/projectiles.tsv and
// assets/bosses/level_quirks.tsv.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "runtime/sprite.h"

namespace updraft {

struct ProjectileSetting {
  std::string sprite;
  double vlc;   // speed, px per frame
  double vida;  // hit points
};

struct LevelProjectiles {
  ProjectileSetting recto, toward, continuo;
};

// The aimed projectile away from the boss levels (fired by enemy craft).
inline const ProjectileSetting kTowardDefault{"spr_boss_disparo_toward", 5, 1};

// Behaviours that hold at exactly the levels listed; they are not carried to the derived rows.
struct LevelQuirks {
  bool recto_smoke = false;          // the straight projectile trails grey smoke
  bool recto_ignores_shots = false;  // the player's shots pass through the straight projectile
  bool recto_no_drop = false;        // a straight projectile worn down leaves no drop
  bool continuo_aimed_once = false;  // the homing projectile is aimed once and flies straight
};

class ProjectileTable {
 public:
  // The tables of a folder, each read once. Throws rt::LoadError naming the file, the line and
  // the reason: a wrong column count, a number that does not parse, a row out of level order or
  // missing, a level listed twice among the quirks, a cell that is not yes or no.
  static ProjectileTable load(const std::string& folder);

  // The row of a boss level: the first series' boss levels are listed, and a later one takes the
  // row of the level a first series below it (105 that of 5), with faster projectiles. False for
  // any other level, where `out` is left alone.
  bool row(double nivel, LevelProjectiles* out) const;
  LevelQuirks quirks(double nivel) const;
  // Throws rt::LoadError naming projectiles.tsv and the line of a sprite not in `sprites`.
  void check_sprites(const rt::SpriteRegistry& sprites) const;

 private:
  std::string rows_file_;
  std::vector<LevelProjectiles> rows_;  // the boss levels 5, 10, ... of the first series
  std::vector<std::int64_t> lines_;     // of each row in rows_file_
  std::vector<std::pair<double, LevelQuirks>> quirks_;
};

// The table of an asset folder, from <asset_dir>/bosses, read on the first call and kept for the
// process, as the boss roster is (bosses/boss.h).
const ProjectileTable& projectile_table(const std::string& asset_dir);

}  // namespace updraft
