// Input as the game sees it, for one frame: the one finger (or mouse) on the 480 x 800 screen,
// and the keys pressed and released in this frame.
#pragma once

#include <cstdint>
#include <string>

namespace updraft::rt {

// The physical keys the engine reads, named as keys, not by what they do: their meanings are the
// game's. Back is a phone's or a browser's back gesture.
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
  Count
};

// "backspace", "up", "f1"...; false for an unknown name.
bool key_from_name(const std::string& name, Key* key);
const char* key_name(Key key);

struct Input {
  bool pressed = false;                          // the finger went down in this frame
  bool held = false;                             // the finger is down
  bool released = false;                         // the finger went up in this frame
  double screen_x = 0, screen_y = 0;             // position on the 480 x 800 screen
  uint32_t keys_pressed = 0, keys_released = 0;  // one bit per Key

  bool key_pressed(Key k) const { return keys_pressed & bit(k); }
  bool key_released(Key k) const { return keys_released & bit(k); }
  static uint32_t bit(Key k) { return 1u << static_cast<unsigned>(k); }

  // What carries over to the next frame: the finger stays down where it was; edges clear.
  void next_frame() {
    pressed = released = false;
    keys_pressed = keys_released = 0;
  }
};

}  // namespace updraft::rt
