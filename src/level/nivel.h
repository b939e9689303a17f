// The level controller obj_nivel with its turned, scrolling camera, and the finish marker obj_meta.
#pragma once

#include "common/drift.h"
#include "runtime/kind.h"
#include "runtime/world.h"

namespace updraft {

void register_nivel_kinds(rt::KindRegistry& kinds);

}  // namespace updraft
