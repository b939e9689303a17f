// The plane roster: for each plane number, the craft's sprite, its shot's frame, its volley and
// its skill with the skill box's image. Planes 13 to 24 exist only as sprites: each fires one
// straight shot and has no skill.
#pragma once

#include <string>
#include <vector>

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
  int number;
  std::string craft_sprite;
  int shot_frame;
  std::vector<ShotOffset> volley;
  std::string box_image;  // "" when a box removes itself at once (no skill to give)
  Skill skill;
};

inline constexpr int kRosterSize = 12;  // planes the selection screen offers
inline constexpr int kLastSpritePlane = 24;

// The plane of number `avion`; any number outside 1 to 24 flies as plane 1.
const Plane& plane(double avion);
inline const std::string& craft_sprite(double avion) {
  return plane(avion).craft_sprite;
}

}  // namespace updraft::planes
