// Registers every object kind of this area, with the boss roster of an asset folder
// (bosses/boss.h); the game calls it once when it is assembled.
#pragma once

#include <string>

#include "runtime/kind.h"

namespace updraft {
void register_bosses_kinds(rt::KindRegistry& kinds, const std::string& asset_dir);
}  // namespace updraft
