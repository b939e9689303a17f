// What the keyboard's and a game pad's keys mean in play. W A S D, the left and right arrows and
// the d-pad steer (the up and down arrows stay the language keys); X and the pad's face buttons
// fire; Enter and the pad's A and Start press the focused button. The pad's stick steers too.
#pragma once

#include "runtime/input.h"

namespace updraft {

enum class Heading { Up, Down, Left, Right };

bool steer_held(const rt::Input& in, Heading h);
bool steer_pressed(const rt::Input& in, Heading h);
bool fire_held(const rt::Input& in);
// The craft fires while the finger is down or a fire key is held.
inline bool firing(const rt::Input& in) {
  return in.held || fire_held(in);
}
bool confirm_pressed(const rt::Input& in);

// Whether this frame's input shows a player on the keys or a pad: any key above pressed, or the
// stick away from its rest.
bool controls_used(const rt::Input& in);

}  // namespace updraft
