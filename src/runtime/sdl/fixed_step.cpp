/*
 * Turns elapsed counter ticks into a number of logic frames: a pure function does the arithmetic,
 * and a clock object feeds it the last reading and the carry.
 */
#include "runtime/sdl/fixed_step.h"

#include <SDL.h>

#include <algorithm>

namespace updraft::sdl {

FixedSteps fixed_steps(uint64_t elapsed, uint64_t carry, uint64_t ticks_per_second, int cap) {
  if (ticks_per_second == 0 || cap <= 0) return {0, 0};
  // More than a second is a stall whatever the cap; bounding it also keeps the product below
  // any overflow.
  elapsed = std::min(elapsed, ticks_per_second);
  carry = std::min(carry, ticks_per_second - 1);
  // At 1000 ticks a second, 20 elapsed with carry 0 give 1200: one frame, and 200 carried on.
  const uint64_t total = carry + elapsed * kLogicRate;
  const uint64_t frames = total / ticks_per_second;
  if (frames > static_cast<uint64_t>(cap)) return {cap, 0};
  return {static_cast<int>(frames), total % ticks_per_second};
}

LogicClock::LogicClock() : last_ticks_(SDL_GetPerformanceCounter()) {}

int LogicClock::frames(bool running) {
  const uint64_t now = SDL_GetPerformanceCounter();
  const FixedSteps steps =
      running ? fixed_steps(now - last_ticks_, carry_, SDL_GetPerformanceFrequency(), cap_)
              : FixedSteps{0, 0};
  // Moves on even when not running, so held time is not counted later.
  last_ticks_ = now;
  carry_ = steps.carry;
  return steps.frames;
}

void LogicClock::restart() {
  last_ticks_ = SDL_GetPerformanceCounter();
  carry_ = 0;
}

}  // namespace updraft::sdl
