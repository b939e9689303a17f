// What the chosen plane does in a level: its volley, the skill a picked-up box triggers, and the
// craft's five skill timers that end those skills.
#pragma once

#include "planes/roster.h"
#include "runtime/kind.h"
#include "runtime/world.h"

namespace updraft::planes {

// The craft's skill timers and their lengths in seconds.
namespace skill_timer {
inline constexpr int hazards_to_coins = 1, invisibility = 3, shrink = 5, flash = 6, rapid_fire = 9;
inline constexpr double kHazardsToCoins = 0.5, kInvisibility = 3.5, kShrink = 5, kFlash = 0.5,
                        kRapidFire = 8;
}  // namespace skill_timer

inline constexpr double kShrunkScale = 0.25;

// Fires the plane's volley from the craft: one player shot per offset of its roster row.
void fire_volley(rt::World& w, const rt::Entity& craft, const Plane& plane);

// Triggers the plane's skill after the craft has picked up a box.
void apply_pickup(rt::World& w, rt::Entity& craft, const Plane& plane);

// Gives the craft's kind the handlers of timers 1, 3, 5, 6 and 9.
void add_skill_timers(rt::KindDef& craft_kind);

}  // namespace updraft::planes
