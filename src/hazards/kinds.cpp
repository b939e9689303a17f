/*
 * Fills the registry with the hazard kinds by passing it to the registration function of each
 * hazard group in turn.
 */
#include "hazards/kinds.h"

#include "hazards/bomba_web.h"
#include "hazards/enemies.h"
#include "hazards/lightning.h"
#include "hazards/rocks.h"
#include "runtime/kind.h"

namespace updraft {

void register_hazards_kinds(rt::KindRegistry& kinds) {
  register_rock_kinds(kinds);
  register_bomba_web_kinds(kinds);
  register_enemy_kinds(kinds);
  register_lightning_kinds(kinds);
}

}  // namespace updraft
