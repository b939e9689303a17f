// The own fields of the boss kinds, for every area that reads them.
#pragma once

namespace updraft {

// The three boss projectiles; only the homing one has `angulo`.
namespace boss_disparo {
enum Field : int {
  vlc,     // speed, px per frame
  vida,    // hit points; destroyed once below 0
  angulo,  // rotation of the homing projectile's propeller
};
}

}  // namespace updraft
