// The wing clones of plane 11, obj_PowerUps_Clon_izq and obj_PowerUps_Clon_der: half-size copies
// of the craft 80 px to either side that fire on their own while the finger is down.
#pragma once

#include "runtime/kind.h"

namespace updraft::planes {

inline constexpr double kCloneBehind = 10;
inline constexpr double kCloneAside = 80;
inline constexpr double kCloneScale = 0.5;
inline constexpr double kCloneFirePeriod = 0.25;  // seconds

void register_clone_kinds(rt::KindRegistry& kinds);

}  // namespace updraft::planes
