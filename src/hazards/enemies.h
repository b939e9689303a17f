// The enemy craft obj_enemigo_01 and obj_enemigo_02.
#pragma once

#include "runtime/kind.h"

namespace updraft {

void register_enemy_kinds(rt::KindRegistry& kinds);

}  // namespace updraft
