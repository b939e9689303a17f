#include "runtime/sdl/fixed_step.h"

#include <algorithm>

namespace updraft::sdl {

FixedSteps fixed_steps(uint64_t elapsed, uint64_t carry, uint64_t ticks_per_second, int cap) {
  if (ticks_per_second == 0 || cap <= 0) return {0, 0};
  // More than a second is a stall whatever the cap; bounding it also keeps the product below
  // any overflow.
  elapsed = std::min(elapsed, ticks_per_second);
  carry = std::min(carry, ticks_per_second - 1);
  const uint64_t total = carry + elapsed * kLogicRate;
  const uint64_t frames = total / ticks_per_second;
  if (frames > static_cast<uint64_t>(cap)) return {cap, 0};
  return {static_cast<int>(frames), total % ticks_per_second};
}

}  // namespace updraft::sdl
