// The reach of the two clearing skills: each acts on hazards less than 800 px ahead of the
// camera's left edge (the whole visible band and 160 px beyond its front edge).
#pragma once

#include "runtime/world.h"
#include "state/context.h"

namespace updraft {

inline constexpr double kSkillFlagReach = 800;

// eliminar_bombas is set and the entity lies within its reach.
inline bool clears_hazards(rt::World& w, const rt::Entity& e) {
  return gs(w).eliminar_bombas == 1 && e.x < w.camera().L + kSkillFlagReach;
}

// bombas_a_monedas is set and the entity lies within its reach.
inline bool turns_to_coin(rt::World& w, const rt::Entity& e) {
  return gs(w).bombas_a_monedas == 1 && e.x < w.camera().L + kSkillFlagReach;
}

}  // namespace updraft
