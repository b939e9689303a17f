// What the keys and a pad have in focus among a screen's choices; screens/focus.h moves it.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/entity.h"

namespace updraft {

struct FocusState {
  struct Choice {
    rt::Handle handle;
    double x, y;
    bool first;  // the choice a screen opens with in focus
  };
  bool shown = false;  // the keys or a pad were used since the last touch
  rt::Handle focused;  // none, or gone with its screen: the screen's first choice takes it
  // A round is one update of the screen's choices: it ends with the frame, or when a choice
  // offers itself again (choices that update while the world's frames stand still).
  uint64_t frame = 0, round = 0;
  const void* world = nullptr;  // whose choices these are: the pause panels have a world apart
  uint64_t shown_in = 0;        // the round that showed the focus, whose keys press nothing
  std::vector<Choice> offered, last;  // this round's choices so far, and the last round's
  int stick_x = 0, stick_y = 0;       // the stick as the last round left it
};

}  // namespace updraft
