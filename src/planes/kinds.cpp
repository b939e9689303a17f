/*
 * Registers the skill object and the wing clones through a single call.
 */
#include "planes/kinds.h"

#include "planes/clones.h"
#include "planes/powerups.h"
#include "runtime/kind.h"

namespace updraft {

void register_planes_kinds(rt::KindRegistry& kinds) {
  planes::register_powerups_kind(kinds);
  planes::register_clone_kinds(kinds);
}

}  // namespace updraft
