/*
 * Hands the one registry to each group of the area in turn; only the craft and the pickups also
 * take the plane roster.
 */
#include "level/kinds.h"

#include "level/disparo.h"
#include "level/explosions.h"
#include "level/jugador.h"
#include "level/nivel.h"
#include "level/pickups.h"
#include "runtime/kind.h"

namespace updraft {

void register_level_kinds(rt::KindRegistry& kinds, const planes::Roster& planes) {
  register_nivel_kinds(kinds);
  register_jugador_kind(kinds, planes);
  register_disparo_kind(kinds);
  register_explosion_kinds(kinds);
  register_pickup_kinds(kinds, planes);
}

}  // namespace updraft
