// What a level shows of itself at the top of the screen, away from the finger that steers from
// the lower part: its number in the top-left corner, and on a course a thin line along the top
// edge that fills from left to right as the camera nears the finish. A boss level has no line:
// its boss's health bars tell how far the fight has come.
#pragma once

#include "runtime/world.h"

namespace updraft {

// How much of the course lies behind: 0 at the start, 1 once the craft's resting line (the
// camera's left edge plus the 40 px the craft starts ahead of it) reaches the finish at
// finish_x. The craft starts at x = 400.
double course_progress(double camera_left, double finish_x);

// Draws the number and, on a course, the progress line; from the level controller's draw.
void draw_level_hud(rt::World& w);

}  // namespace updraft
