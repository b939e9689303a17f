/*
 * Computes a missed angle and overwrites whichever angle held its slot before.
 */
#include "runtime/geometry.h"

namespace updraft::rt::detail {

SinCos remember_sin_cos_deg(double deg) {
  RememberedTurn& r = remembered_turn(std::bit_cast<uint64_t>(deg));
  r = {std::bit_cast<uint64_t>(deg), sim::sin_cos_deg(deg)};
  return r.value;
}

}  // namespace updraft::rt::detail
