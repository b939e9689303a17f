// The two health bars of a boss fight: the top 5 px of the still boss-level screen (the main bar)
// and the 5 px just below it (the second bar), filled from the screen's right end leftward.
#pragma once

#include "runtime/draw_list.h"

namespace updraft {

enum class BarPlace { Main, Second };

// A bar showing vida / vida_max (clamped to 0..1), blending from red when empty to green when full.
rt::BarCmd health_bar(BarPlace place, double vida, double vida_max);

}  // namespace updraft
