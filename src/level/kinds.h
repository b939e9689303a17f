// Registers every object kind of this area; the game calls it once when it is assembled.
#pragma once

#include "runtime/kind.h"

namespace updraft {
void register_level_kinds(rt::KindRegistry& kinds);
}  // namespace updraft
