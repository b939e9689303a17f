#include "state/kinds.h"

#include "runtime/kind.h"

namespace updraft {

void register_state_kinds(rt::KindRegistry& kinds) { (void)kinds; }

}  // namespace updraft
