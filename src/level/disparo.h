// The player's shot obj_jugador_disparo.
#pragma once

#include "runtime/kind.h"

namespace updraft {

void register_disparo_kind(rt::KindRegistry& kinds);

}  // namespace updraft
