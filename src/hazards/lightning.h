// The lightning warning obj_advertencia_rayo and the lightning obj_rayo.
#pragma once

#include "runtime/kind.h"

namespace updraft {

void register_lightning_kinds(rt::KindRegistry& kinds);

}  // namespace updraft
