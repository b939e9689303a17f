// Which scene the tap-to-start overlay opens for the current level nivel.
#pragma once

#include <string>

namespace updraft {

// "room_nivel_" and the level in three digits for a level with a scene (levels.h); the menu for
// the level after each series' last (the end of the levels in play); "" (nothing happens) for
// anything else.
std::string escena_del_nivel(double nivel);

}  // namespace updraft
