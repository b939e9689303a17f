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

// Every boss part has every field; each kind uses the ones its rows name.
namespace boss {
enum Field : int {
  vida,             // hit points; the part is destroyed by the first update that finds it below 0
  vida_max,         // hit points at creation; the health bar shows vida / vida_max
  control,          // 0 while flying in, 1 from the frame the path starts
  angulo,           // rotation of the decorations (propellers, rotors)
  control_vida,     // 1 while the partner protects the wounded part
  disparo,          // counter of the straight burst
  control_disparo,  // counter of the aimed burst
  cnt_disparo,      // sense of the wounded swing: 0 turning up, 1 turning down
  cnt_rafaga_dis,   // gate of the wounded burst: 0 firing, 1 pausing
  prev_x,           // position before this frame's motion: cannons aim from it
  prev_y,
  kFieldCount
};
inline constexpr const char* kFieldNames[] = {
    "vida",           "vida_max", "control",         "angulo",
    "control_vida",   "disparo",  "control_disparo", "cnt_disparo",
    "cnt_rafaga_dis", "prev_x",   "prev_y"};
}  // namespace boss

}  // namespace updraft
