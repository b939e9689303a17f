// What a planner writes down as it flies, the course and the boss planners alike: the finger's
// script and the closest pass.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "app/input_script.h"
#include "runtime/input.h"
#include "runtime/world.h"

namespace updraft {

// The finger, down all the way once pressed. Each change of place is a script line, applied
// through the script reader so that the replay sees exactly the same finger.
class FingerScript {
 public:
  // Puts the finger at (x, y) in `in`, the input of `frame`.
  void place(uint64_t frame, double x, double y, rt::Input& in) {
    if (down_ && x == x_ && y == y_) return;
    char line[64];
    std::snprintf(line, sizeof line, "%llu %s %g %g\n", static_cast<unsigned long long>(frame),
                  down_ ? "move" : "press", x, y);
    text_ += line;
    InputScript::parse(line).apply(frame, in);
    down_ = true;
    x_ = x;
    y_ = y;
  }

  const std::string& text() const { return text_; }

 private:
  std::string text_;
  bool down_ = false;  // the finger is up before the first line
  double x_ = 0, y_ = 0;
};

// The closest a flight has passed to harm: how many px, and the kind and place of what it passed.
struct ClosestPass {
  double px = std::numeric_limits<double>::infinity();
  std::string at;

  // Notes a pass `d` px from `e`, when it is the closest yet.
  void note(double d, const rt::World& world, const rt::Entity& e) {
    if (d >= px) return;
    px = d;
    at = world.kind_of(e).def.name + " at " + std::to_string(std::lround(e.x)) + " " +
         std::to_string(std::lround(e.y));
  }
};

}  // namespace updraft
