/*
 * Maps actions to keys as bit masks, which the queries test against the frame's held or pressed
 * keys, so one matching key is enough.
 */
#include "state/controls.h"

#include <initializer_list>

namespace updraft {
namespace {

using rt::Key;

uint64_t bits(std::initializer_list<Key> keys) {
  uint64_t out = 0;
  for (Key k : keys) out |= rt::Input::bit(k);
  return out;
}

uint64_t steer_keys(Heading h) {
  switch (h) {
    case Heading::Up:
      return bits({Key::W, Key::PadUp});
    case Heading::Down:
      return bits({Key::S, Key::PadDown});
    case Heading::Left:
      return bits({Key::A, Key::Left, Key::PadLeft});
    case Heading::Right:
      return bits({Key::D, Key::Right, Key::PadRight});
  }
  // Reached only by a value outside the four headings; an empty mask matches no key.
  return 0;
}

const uint64_t kFireKeys = bits({Key::X, Key::PadA, Key::PadB, Key::PadX, Key::PadY});
// PadA is in both masks, so one press counts as fire and as confirm.
const uint64_t kConfirmKeys = bits({Key::Enter, Key::PadA, Key::PadStart});

}  // namespace

bool steer_held(const rt::Input& in, Heading h) {
  return (in.keys_held & steer_keys(h)) != 0;
}

bool steer_pressed(const rt::Input& in, Heading h) {
  return (in.keys_pressed & steer_keys(h)) != 0;
}

bool fire_held(const rt::Input& in) {
  return (in.keys_held & kFireKeys) != 0;
}

bool confirm_pressed(const rt::Input& in) {
  return (in.keys_pressed & kConfirmKeys) != 0;
}

bool controls_used(const rt::Input& in) {
  uint64_t keys = kFireKeys | kConfirmKeys;
  for (Heading h : {Heading::Up, Heading::Down, Heading::Left, Heading::Right})
    keys |= steer_keys(h);
  // Keys count only when newly pressed, not while held from earlier, but the stick counts for as
  // long as it is off zero.
  return (in.keys_pressed & keys) != 0 || in.stick_x != 0 || in.stick_y != 0;
}

}  // namespace updraft
