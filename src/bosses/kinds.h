// Registers every object kind of this area, with the boss roster of an asset folder
// (bosses/boss.h); the game calls it once when it is assembled.
#pragma once

#include <string>

#include "runtime/kind.h"
#include "runtime/sprite.h"

namespace updraft {
void register_bosses_kinds(rt::KindRegistry& kinds, const std::string& asset_dir);
// Throws rt::LoadError at the file and line of a sprite that the tables of `asset_dir` name and
// `sprites` lacks: the game checks before it starts, not when a boss first draws or fires one.
void check_bosses_sprites(const std::string& asset_dir, const rt::SpriteRegistry& sprites);
}  // namespace updraft
