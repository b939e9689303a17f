// How a course moves under everything on it: the camera's scroll, and the retire-and-drift
// routine that coins, boxes, crates and hazards run every frame.
#pragma once

#include "runtime/world.h"

namespace updraft {

namespace nivel {
inline constexpr double kScroll = 4;          // px per frame the camera advances on a course
inline constexpr double kRetireBehind = 450;  // retired once this far behind the left edge
inline constexpr double kBossDrift = 2;       // px per frame everything drifts on a boss level
}  // namespace nivel

// Whether the running level (nivel) is a boss level.
bool on_boss_level(rt::World& w);

// The retire-and-drift routine for `e`: deactivates it once it is more than 450 px behind the
// camera's left edge, else drifts it 2 px toward -x on a boss level. Returns whether it is still
// in play, so the caller's update stops once it is retired.
bool script_velocidad_objectos(rt::World& w, rt::Entity& e);

}  // namespace updraft
