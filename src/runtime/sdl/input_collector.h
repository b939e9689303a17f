// Turns the host's finger and key events, which arrive at display rate, into one rt::Input per
// logic frame. A tap shorter than a frame still reaches the game as a press in one frame and a
// release in the next, since the game tests each edge on its own; and no edge is lost when a
// display frame runs no logic frame at all. Keys are held from their press to their release;
// the stick arrives as it stands when the frame is taken.
#pragma once

#include <deque>

#include "runtime/input.h"

namespace updraft::sdl {

class InputCollector {
 public:
  void finger_down(double x, double y);
  void finger_move(double x, double y);
  void finger_up(double x, double y);
  void key_down(rt::Key key);
  void key_up(rt::Key key);
  // A stick's position in whole steps (see rt::kStickSteps).
  void stick(int x, int y);
  // The keys and stick went out of reach (focus lost, a pad unplugged): held keys go up.
  void lift_keys();
  // The window lost the finger (focus lost, interstitial opened): lift it where it is.
  void lift_finger();

  // The input of the next logic frame. Finger events up to the second press or release wait
  // for the frames after; keys pressed and released since the last frame all arrive now, held as
  // the last of their edges leaves them.
  rt::Input take_frame();

  bool finger_down_now() const { return down_; }

 private:
  enum class Type { Down, Move, Up };
  struct Event {
    Type type;
    double x, y;
  };
  std::deque<Event> events_;
  rt::Input state_;  // the finger as the last taken frame left it
  uint64_t keys_pressed_ = 0, keys_released_ = 0, keys_held_ = 0;
  int stick_x_ = 0, stick_y_ = 0;
  bool down_ = false;  // as the events so far leave it
};

}  // namespace updraft::sdl
