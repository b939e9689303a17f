// A script of touches and keys by frame number, for headless runs and tests. One event a line:
//   FRAME press X Y | FRAME move X Y | FRAME release [X Y] | FRAME tap X Y
//   FRAME keydown KEY | FRAME keyup KEY | FRAME key KEY
// X and Y are screen coordinates on the 480 x 800 portrait screen. "tap" presses at FRAME and
// releases at FRAME + 1; "key" goes down at FRAME and up at FRAME + 1. Frames count from 1.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "runtime/input.h"

namespace updraft {

class InputScript {
 public:
  static InputScript load(const std::string& file);  // throws rt::LoadError
  static InputScript parse(const std::string& text, const std::string& file = "<script>");

  // Applies the events of `frame` to `input`, which carries the finger over from the last frame.
  void apply(uint64_t frame, rt::Input& input) const;
  uint64_t last_frame() const { return events_.empty() ? 0 : events_.rbegin()->first; }

 private:
  struct Event {
    enum class Type { Press, Move, Release, KeyDown, KeyUp } type;
    double x = 0, y = 0;
    bool has_position = false;
    rt::Key key = rt::Key::M;
  };
  std::map<uint64_t, std::vector<Event>> events_;
};

}  // namespace updraft
