#include "hazards/kinds.h"

#include "runtime/kind.h"

namespace updraft {

void register_hazards_kinds(rt::KindRegistry& kinds) { (void)kinds; }

}  // namespace updraft
