// The keys that work in every scene, run once per frame by each scene's controller at the start
// of its update: back, home and menu lead to the menu (or end the game from it), the up and down
// arrows cycle the language, and a play-time clock is made when the scene has none.
#pragma once

#include "runtime/world.h"

namespace updraft {

inline constexpr const char* kMenuScene = "room_menu";

// `runner` is the controller running the routine; a missing clock is made at its position.
void script_botones_HOME_BACKSPACE_MENU_normal(rt::World& w, const rt::Entity& runner);

}  // namespace updraft
