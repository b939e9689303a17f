/*
 * Takes lives from the craft through one shared test, so both kinds of hit obey the same
 * conditions.
 */
#include "common/hit_rules.h"

#include "common/craft_fields.h"
#include "state/context.h"

namespace updraft {

bool craft_can_be_hit(rt::World& w, const rt::Entity& craft) {
  // Alpha is compared exactly: 0.3 (invisible) and 0 (destroyed) both let everything pass.
  return craft.alpha == 1 && gs(w).escudo == 0;
}

void script_COLISION_CONTRA_JUGADOR(rt::World& w, rt::Entity& caller, rt::Entity& craft) {
  // A hit that does not count leaves the caller in play, with no explosion.
  if (!craft_can_be_hit(w, craft)) return;
  craft[jugador::vida] -= 1;
  w.create("obj_explosion", caller.x, caller.y);
  // Last, because the explosion needs the caller's position.
  w.destroy(caller);
}

void script_COLISION_CONTRA_JUGADOR_BOSS(rt::World& w, rt::Entity& caller, rt::Entity& craft) {
  (void)caller;
  if (!craft_can_be_hit(w, craft)) return;
  craft[jugador::vida] -= 1;
}

}  // namespace updraft
