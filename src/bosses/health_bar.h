// The two health bars of a boss fight, near the top of the still boss-level screen: the main bar
// and, just below it, a thinner second bar, both between the level's number on the left and the
// pause button on the right, below the lives. Each is filled from its right end leftward, over
// a dark plate and inside a light rim, so that it reads over sky, ground and boss alike.
#pragma once

#include "runtime/draw_list.h"
#include "runtime/world.h"

namespace updraft {

enum class BarPlace { Main, Second };

// A bar showing vida / vida_max (clamped to 0..1), blending from red when empty to green when
// full, in scene coordinates.
rt::BarCmd health_bar(BarPlace place, double vida, double vida_max);

// Draws the bar with its plate under it and its rim over it.
void draw_health_bar(rt::World& w, BarPlace place, double vida, double vida_max);

}  // namespace updraft
