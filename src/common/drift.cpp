/*
 * Retires what the camera has left behind, then drifts the rest on boss levels.
 */
#include "common/drift.h"

#include "state/context.h"

namespace updraft {

bool on_boss_level(rt::World& w) {
  return is_boss_level(gs(w).nivel);
}

bool script_velocidad_objectos(rt::World& w, rt::Entity& e) {
  // With L at 1000, x = 550 stays and 549 is retired.
  if (e.x < w.camera().L - nivel::kRetireBehind) {
    w.deactivate(e);
    return false;
  }
  if (on_boss_level(w)) e.x -= nivel::kBossDrift;
  return true;
}

}  // namespace updraft
