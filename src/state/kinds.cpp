/*
 * Hands the registry to the play-time clock and the tap-to-start overlay, which add themselves.
 */
#include "state/kinds.h"

#include "runtime/kind.h"
#include "state/tiempo.h"
#include "state/tocar_para_empezar.h"

namespace updraft {

void register_state_kinds(rt::KindRegistry& kinds) {
  register_tiempo_kind(kinds);
  register_tocar_para_empezar_kind(kinds);
}

}  // namespace updraft
