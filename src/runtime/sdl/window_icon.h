// The window's icon, drawn from the same art as the installed icons. Without one a window
// manager shows a generic picture; a missing or broken icon is logged and the game goes on.
#pragma once

#include <string>

struct SDL_Window;

namespace updraft::sdl {

// Returns false (after logging why) when `png` cannot be read as a picture.
bool set_window_icon(SDL_Window* window, const std::string& png);

}  // namespace updraft::sdl
