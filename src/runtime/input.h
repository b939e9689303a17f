// Input as the game sees it, for one frame: the one finger (or mouse) on the 480 x 800 screen,
// the keys pressed, released and held, and a game pad's stick in whole steps.
#pragma once

#include <cstdint>
#include <string>

namespace updraft::rt {

// The physical keys the engine reads, named as keys, not by what they do: their meanings are the
// game's. Back is a phone's or a browser's back gesture.
// The Pad keys are a game pad's buttons: its face buttons by their place's usual letters, its
// d-pad, Start.
enum class Key : uint8_t {
  M,
  H,
  Backspace,
  Up,
  Down,
  Left,
  Right,
  Space,
  F1,
  F2,
  F3,
  F4,
  Escape,
  P,
  Enter,
  W,
  A,
  S,
  D,
  X,
  Back,
  PadA,
  PadB,
  PadX,
  PadY,
  PadUp,
  PadDown,
  PadLeft,
  PadRight,
  PadStart,
  Count
};

// "backspace", "up", "f1"...; false for an unknown name.
bool key_from_name(const std::string& name, Key* key);
const char* key_name(Key key);

// A stick's axis reaches the game as a whole number of steps from -kStickSteps (left, or up) to
// kStickSteps: an analog value that logic reads must replay exactly from a script.
inline constexpr int kStickSteps = 16;

struct Input {
  bool pressed = false;                          // the finger went down in this frame
  bool held = false;                             // the finger is down
  bool released = false;                         // the finger went up in this frame
  double screen_x = 0, screen_y = 0;             // position on the 480 x 800 screen
  uint64_t keys_pressed = 0, keys_released = 0;  // one bit per Key
  uint64_t keys_held = 0;        // down at the end of the frame, as its edges in order leave them
  int stick_x = 0, stick_y = 0;  // -kStickSteps to kStickSteps; 0 at rest

  bool key_pressed(Key k) const { return keys_pressed & bit(k); }
  bool key_released(Key k) const { return keys_released & bit(k); }
  bool key_held(Key k) const { return keys_held & bit(k); }
  static uint64_t bit(Key k) { return uint64_t{1} << static_cast<unsigned>(k); }

  // What carries over to the next frame: the finger stays down where it was, held keys stay
  // held, the stick stays where it is; edges clear.
  void next_frame() {
    pressed = released = false;
    keys_pressed = keys_released = 0;
  }
};

}  // namespace updraft::rt
