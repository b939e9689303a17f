// A table of the simulation's maths as exact bits, which every host must reproduce: the native
// tests and the browser build check the same committed table, so a host that rounds
// differently fails loudly instead of drifting a replay apart.
#pragma once

#include <string>
#include <string_view>

namespace updraft::rt::sim {

// One case a line, each number a double's 64 bits in hexadecimal, '#' starting a comment:
//   sin_cos_deg DEG = SIN COS
//   atan2 Y X = ANGLE
//   hypot X Y = LENGTH
// Returns a line for each case this host computes otherwise, or cannot read ("line 3: ..."),
// and nothing when every case agrees.
std::string table_disagreements(std::string_view table);

}  // namespace updraft::rt::sim
