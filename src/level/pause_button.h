// The pause button in a level's top-right corner. The finger steers the craft from the lower
// middle of the screen and the lives show at the top middle, so the corner is out of both ways.
// The level draws it; the game takes the touches on it before the level sees them, so a tap on
// it never steers the craft (app/pause_layer.h).
#pragma once

#include "runtime/world.h"

namespace updraft::pause_button {

// Its centre on the 480 x 800 screen, and the radius a finger hits (a little over the drawing).
inline constexpr double kScreenX = 436, kScreenY = 44;
inline constexpr double kTouchRadius = 44;

// Whether a point of the screen lies on the button.
bool hit(double screen_x, double screen_y);

// Draws it from the level's draw handler, turned with the level's camera so that it stands
// upright on the screen.
void draw(rt::World& w);

}  // namespace updraft::pause_button
