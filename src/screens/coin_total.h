// The coin display of the menu-type screens, at the bottom of the camera.
#pragma once

#include "runtime/world.h"

namespace updraft {

// The coin image at (220, camera top + 780) and the coin total beside it as shadowed text.
void draw_screen_coin_total(rt::World& w);

// The coins taken in the flight just flown, as "+N" in gold just right of the coin total.
void draw_flight_coins(rt::World& w);

}  // namespace updraft
