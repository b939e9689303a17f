// Which atlases a host loads first: those the first screen draws, then the rest. Both hosts
// use it, the desktop to decode early on a worker, the browser to download only what the menu
// needs before its first frame.
#pragma once

#include <string>
#include <vector>

#include "app/game.h"

namespace updraft {

// The atlases that the sprites of a scene's entities and backgrounds lie in; none for a scene
// that does not load (the game reports that when it opens it).
std::vector<std::string> atlases_of_scene(Game& game, const std::string& scene);

// Every atlas the sprite manifest names, in the order it first names them.
std::vector<std::string> all_atlases(const rt::SpriteRegistry& sprites);

}  // namespace updraft
