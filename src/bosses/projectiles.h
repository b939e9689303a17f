// The three boss projectiles: straight, aimed and homing. Each reads its settings for the current
// level when it is made, so a boss or an enemy craft creates one at a point and passes nothing.
#pragma once

#include "runtime/kind.h"

namespace updraft {

void register_projectile_kinds(rt::KindRegistry& kinds);

}  // namespace updraft
