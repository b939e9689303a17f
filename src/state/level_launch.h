// Which scene the tap-to-start overlay opens for the current level nivel.
#pragma once

#include <string>

namespace updraft {

// "room_nivel_" and the level in three digits for levels 1 to 100 and 108 to 130; the menu for
// 101 and 131 (the end of the levels in play); "" (nothing happens) for anything else.
std::string escena_del_nivel(double nivel);

}  // namespace updraft
