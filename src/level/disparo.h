// The player's shot obj_jugador_disparo.
#pragma once

#include "planes/roster.h"
#include "runtime/kind.h"

namespace updraft {

void register_disparo_kind(rt::KindRegistry& kinds, const planes::Roster& roster);

}  // namespace updraft
