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
  bool shown = false;     // the keys or a pad were used since the last touch
  uint64_t shown_at = 0;  // the frame that showed it, whose key presses nothing
  rt::Handle focused;     // none, or gone with its screen: the screen's first choice takes it
  uint64_t frame = 0;     // the frame whose choices `offered` holds
  std::vector<Choice> offered, last;  // this frame's choices so far, and the last frame's
  int stick_x = 0, stick_y = 0;       // the stick as the last frame left it
};

}  // namespace updraft
