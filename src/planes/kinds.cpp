#include "planes/kinds.h"

#include "runtime/kind.h"

namespace updraft {

void register_planes_kinds(rt::KindRegistry& kinds) { (void)kinds; }

}  // namespace updraft
