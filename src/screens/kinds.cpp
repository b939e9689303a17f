#include "screens/kinds.h"

#include "runtime/kind.h"

namespace updraft {

void register_screens_kinds(rt::KindRegistry& kinds) { (void)kinds; }

}  // namespace updraft
