// The three boss projectiles: straight, aimed and homing. Each reads its settings for the current
// level when it is made, so a boss or an enemy craft creates one at a point and passes nothing.
#pragma once

#include "bosses/projectile_table.h"
#include "runtime/kind.h"

namespace updraft {

// Their settings come from `table`, which outlives the registry (projectile_table()).
void register_projectile_kinds(rt::KindRegistry& kinds, const ProjectileTable& table);

}  // namespace updraft
