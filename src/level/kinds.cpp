#include "level/kinds.h"

#include "runtime/kind.h"

namespace updraft {

void register_level_kinds(rt::KindRegistry& kinds) { (void)kinds; }

}  // namespace updraft
