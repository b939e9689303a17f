#include "bosses/kinds.h"

#include "runtime/kind.h"

namespace updraft {

void register_bosses_kinds(rt::KindRegistry& kinds) { (void)kinds; }

}  // namespace updraft
