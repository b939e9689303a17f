// The renderer of a game's pictures, made alike by every host (the window, the screenshot, the
// page): the game's sprites and fonts, and the sprite that nearly every screen draws among its
// own copied into the atlases it is drawn among (app/atlas_order.h), so that a frame seldom
// changes texture for it.
#pragma once

#include <memory>

#include "app/game.h"
#include "runtime/sdl/renderer.h"

struct SDL_Renderer;

namespace updraft::host {

// Draws `game`'s frames through `target`, which must outlive it.
std::unique_ptr<sdl::Renderer> make_game_renderer(SDL_Renderer* target, const Game& game);

}  // namespace updraft::host
