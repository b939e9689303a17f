// The rocks: obj_roca, obj_roca_movimiento, obj_roca_giratoria, obj_roca_360,
// obj_roca_360_peque and obj_roca_360_vertical.
#pragma once

#include "runtime/kind.h"

namespace updraft {

void register_rock_kinds(rt::KindRegistry& kinds);

}  // namespace updraft
