// The fixed-step clock of a host: how many logic frames a display frame runs. Logic runs at
// exactly 60 frames per second whatever the display does; the remainder of time carries over
// in whole clock ticks, so nothing drifts over a long session.
#pragma once

#include <cstdint>

namespace updraft::sdl {

inline constexpr int kLogicRate = 60;
// Logic frames one display frame may run at most. After a stall (a dragged window, a debugger,
// a slow disk) the game skips the lost time instead of racing to catch up, which would only
// make the next display frame slower still.
inline constexpr int kMaxCatchUp = 4;

struct FixedSteps {
  int frames;      // logic frames to run now
  uint64_t carry;  // time not yet run, to pass to the next call (units: ticks x kLogicRate)
};

// `elapsed` clock ticks since the last call, at `ticks_per_second`; `carry` from the last call
// (0 at the start). The result never exceeds `cap` frames; when the backlog is longer, it is
// dropped and the carry starts again from 0.
FixedSteps fixed_steps(uint64_t elapsed, uint64_t carry, uint64_t ticks_per_second,
                       int cap = kMaxCatchUp);

// A host's logic clock on SDL's performance counter, started when it is made.
class LogicClock {
 public:
  LogicClock();
  // Logic frames to run in this display frame, at most the cap; none while the game is held.
  int frames(bool running);
  // After a pause the time away is not caught up: the game goes on where it stopped.
  void restart();
  // A test that plays real events frame by frame sets 1: no display frame then runs two logic
  // frames on the events meant for one.
  void set_cap(int frames) { cap_ = frames; }

 private:
  uint64_t last_ticks_, carry_ = 0;
  int cap_ = kMaxCatchUp;
};

}  // namespace updraft::sdl
