/*
 * Finger events queue up until take_frame consumes them, while keys gather in bit masks and the
 * stick keeps just its latest position. Each frame builds on the state the last one left.
 */
#include "runtime/sdl/input_collector.h"

namespace updraft::sdl {

void InputCollector::finger_down(double x, double y) {
  // A second press without a release between is dropped, so queued presses and releases alternate.
  if (down_) return;
  down_ = true;
  events_.push_back({Type::Down, x, y});
}

void InputCollector::finger_move(double x, double y) {
  events_.push_back({Type::Move, x, y});
}

void InputCollector::finger_up(double x, double y) {
  if (!down_) return;
  down_ = false;
  events_.push_back({Type::Up, x, y});
}

void InputCollector::lift_finger() {
  if (!down_) return;
  // The newest queued event is where the finger is by now; state_ lags behind while events wait.
  const double x = events_.empty() ? state_.screen_x : events_.back().x;
  const double y = events_.empty() ? state_.screen_y : events_.back().y;
  finger_up(x, y);
}

void InputCollector::key_down(rt::Key key) {
  keys_pressed_ |= rt::Input::bit(key);
  keys_held_ |= rt::Input::bit(key);
}

void InputCollector::key_up(rt::Key key) {
  keys_released_ |= rt::Input::bit(key);
  keys_held_ &= ~rt::Input::bit(key);
}

void InputCollector::stick(int x, int y) {
  stick_x_ = x;
  stick_y_ = y;
}

void InputCollector::lift_keys() {
  keys_released_ |= keys_held_;
  keys_held_ = 0;
  stick_x_ = stick_y_ = 0;
}

rt::Input InputCollector::take_frame() {
  rt::Input in = state_;
  in.next_frame();
  while (!events_.empty()) {
    const Event e = events_.front();
    const bool edge = e.type != Type::Move;
    // Down, Up, Down take three frames: the second edge stops the loop and stays queued, with any
    // moves behind it.
    if (edge && (in.pressed || in.released)) break;
    events_.pop_front();
    in.screen_x = e.x;
    in.screen_y = e.y;
    if (e.type == Type::Down) {
      in.pressed = in.held = true;
    } else if (e.type == Type::Up) {
      in.released = true;
      in.held = false;
    }
  }
  in.keys_pressed = keys_pressed_;
  in.keys_released = keys_released_;
  in.keys_held = keys_held_;
  in.stick_x = stick_x_;
  in.stick_y = stick_y_;
  // Edges are reported once; held keys stay for the next frame.
  keys_pressed_ = keys_released_ = 0;
  state_ = in;
  return in;
}

}  // namespace updraft::sdl
