// The three explosion kinds: the plain blast, and the craft's and the boss's, which end the level.
#pragma once

#include "runtime/kind.h"

namespace updraft {

void register_explosion_kinds(rt::KindRegistry& kinds);

}  // namespace updraft
