// Flying by the keys or a game pad: they move a finger of their own over the screen, which the
// craft follows as it follows a real one. The keys' finger starts where the craft's finger
// would be, so taking the keys never jolts the craft; it moves at a finger's pace, stays on the
// screen, and holds still on the screen (flying on with the camera) while no key steers. A real
// finger takes over at its touch, until a key or the stick steers again.
//
// It lives in the craft's guia fields, so it is part of the game's state and of its hash; a
// flight never steered by the keys leaves them 0.
#pragma once

#include <optional>
#include <utility>

#include "runtime/world.h"

namespace updraft {

// Screen pixels a frame that a steering key, or the stick pushed all the way, moves the finger.
inline constexpr double kPilotSpeed = 8;

// Moves the keys' finger for this frame; its scene position while it steers the craft.
std::optional<std::pair<double, double>> pilot_finger(rt::World& w, rt::Entity& craft,
                                                      double follow_ahead);

}  // namespace updraft
