// Registers every object kind of this area; the game calls it once when it is assembled, with the
// plane roster that plane selection shows and that outlives the kinds.
#pragma once

#include "planes/roster.h"
#include "runtime/kind.h"

namespace updraft {
void register_screens_kinds(rt::KindRegistry& kinds, const planes::Roster& planes);
// The settings and the pause panel, registered after every other kind of the game, so that the
// kinds before them keep their numbers, which the state hash holds.
void register_panel_kinds(rt::KindRegistry& kinds);
}  // namespace updraft
