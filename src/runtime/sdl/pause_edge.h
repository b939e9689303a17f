// What a host does when its game stops or starts being shown (a minimised window, a hidden
// page, lost focus): the sound pauses with it; a finger held down is forgotten, since its
// release may never come and must not keep new touches from steering; and the logic clock
// restarts on the way back, so the time away is not caught up.
#pragma once

namespace updraft::sdl {

class SdlAudio;
class PointerEvents;
class LogicClock;

class PauseEdge {
 public:
  // Acts only when `paused` differs from the last call's (not paused before the first). True when
  // the game has just paused: the moment to save, since it may never be shown again.
  bool update(bool paused, SdlAudio& audio, PointerEvents& pointer, LogicClock& clock);

 private:
  bool was_paused_ = false;
};

}  // namespace updraft::sdl
