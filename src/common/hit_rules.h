// The two ways hazards and bosses take the craft's lives. Both act only while the craft is fully
// visible (alpha exactly 1: not invisible, not destroyed) and no shield is up.
#pragma once

#include "runtime/world.h"

namespace updraft {

// Whether a hit on the craft counts now.
bool craft_can_be_hit(rt::World& w, const rt::Entity& craft);

// The destroying hit: the craft loses a life, an explosion shows at the caller, and the caller is
// destroyed (its own destruction handler runs).
void script_COLISION_CONTRA_JUGADOR(rt::World& w, rt::Entity& caller, rt::Entity& craft);

// The per-frame hit: the craft loses a life for every frame of contact; the caller stays.
void script_COLISION_CONTRA_JUGADOR_BOSS(rt::World& w, rt::Entity& caller, rt::Entity& craft);

}  // namespace updraft
