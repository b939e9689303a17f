// The engine's keys (rt::Key) as SDL names them; both hosts read keys through this.
#pragma once

#include <cstdint>

#include "runtime/input.h"

namespace updraft::sdl {

// The engine key of an SDL key code (SDL_Keycode); false for a key the engine does not read.
bool game_key(int32_t sdl_keycode, rt::Key* key);

}  // namespace updraft::sdl
