// Registers every object kind of this area, whose craft, shots and boxes follow the plane roster;
// the game calls it once when it is assembled, with a roster that outlives the kinds.
#pragma once

#include "planes/roster.h"
#include "runtime/kind.h"

namespace updraft {
void register_level_kinds(rt::KindRegistry& kinds, const planes::Roster& planes);
}  // namespace updraft
