// The plane roster: for each plane number, the craft's sprite, its volley and its skill with the
// skill box's image, read from assets/planes/roster.tsv. The game loads it once and hands it to
// the kinds that fly and show the planes. A plane's shot shows frame avion - 1 of its sprite.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/sprite.h"

namespace updraft::planes {

enum class Skill {
  None,
  HazardsToCoins,  // 1
  Shield,          // 2
  Invisibility,    // 3
  Shrink,          // 5
  LightningFlash,  // 6
  Beam,            // 8
  RapidFire,       // 9
  Blast,           // 10
  Clones,          // 11
  StrongShield,    // 12
};

// Where a shot of the volley starts, from the craft: +x ahead (up the screen), +y to the right.
struct ShotOffset {
  double dx, dy;
};

struct Plane {
  int number = 0;
  std::string craft_sprite;
  std::vector<ShotOffset> volley;
  std::string box_image;  // "" when a box removes itself at once (no skill to give)
  Skill skill = Skill::None;
  std::int64_t line = 0;  // in the roster file, for a sprite found unknown once sprites are known
};

inline constexpr int kRosterSize = 12;  // planes the selection screen offers
inline constexpr int kLastSpritePlane = 24;
inline constexpr std::size_t kMaxVolley = 8;  // shots a volley may hold

class Roster {
 public:
  // Reads `file`: one row for each plane 1 to 24. A plane number outside that range, in two rows
  // or in none, a wrong column count, a number that does not parse, an unknown skill or an empty
  // or too long volley throws rt::LoadError naming the file, the line and the reason.
  static Roster load(const std::string& file);

  // The plane of number `avion`; any number outside 1 to 24 flies as plane 1.
  const Plane& plane(double avion) const;
  const std::string& craft_sprite(double avion) const { return plane(avion).craft_sprite; }
  const std::vector<Plane>& all() const { return planes_; }  // plane 1 first

  // Throws rt::LoadError at the line of a craft sprite or box image that `sprites` lacks: the
  // game checks before it starts, not when a plane is first flown.
  void check_sprites(const rt::SpriteRegistry& sprites) const;

 private:
  Roster() = default;  // only load() makes one, so every roster holds every plane
  std::string file_;
  std::vector<Plane> planes_;
};

// The roster of an asset folder, <asset_dir>/planes/roster.tsv.
Roster load_plane_roster(const std::string& asset_dir);

}  // namespace updraft::planes
