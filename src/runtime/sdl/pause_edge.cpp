/*
 * Fans a change of the paused flag out to sound, pointer and clock.
 */
#include "runtime/sdl/pause_edge.h"

#include "runtime/sdl/fixed_step.h"
#include "runtime/sdl/pointer_events.h"
#include "runtime/sdl/sdl_audio.h"

namespace updraft::sdl {

bool PauseEdge::update(bool paused, SdlAudio& audio, PointerEvents& pointer, LogicClock& clock) {
  if (paused == was_paused_) return false;
  was_paused_ = paused;
  audio.pause(paused);
  if (paused) {
    pointer.lift();
  } else {
    clock.restart();
  }
  // The flag has just changed here, so false means the game has resumed.
  return paused;
}

}  // namespace updraft::sdl
