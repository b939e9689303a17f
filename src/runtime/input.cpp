/*
 * Maps keys to their text names and back through one table indexed by the enum value, so the two
 * directions cannot disagree.
 */
#include "runtime/input.h"

namespace updraft::rt {
namespace {

constexpr const char* kKeyNames[] = {
    "m",     "h",      "backspace", "up",       "down",      "left",     "right", "space",
    "f1",    "f2",     "f3",        "f4",       "escape",    "p",        "enter", "w",
    "a",     "s",      "d",         "x"   ,     "back",      "pad_a",    "pad_b", "pad_x",
    "pad_y", "pad_up", "pad_down",  "pad_left", "pad_right", "pad_start"};
// This proves the count but not the order: a key added to the enum needs its name at the same
// place in the table.
static_assert(sizeof(kKeyNames) / sizeof(kKeyNames[0]) == static_cast<size_t>(Key::Count));
static_assert(static_cast<size_t>(Key::Count) <= 64, "one bit per key in Input's key sets");

}  // namespace

bool key_from_name(const std::string& name, Key* key) {
  for (size_t i = 0; i < static_cast<size_t>(Key::Count); ++i) {
    if (name == kKeyNames[i]) {
      *key = static_cast<Key>(i);
      return true;
    }
  }
  return false;
}

const char* key_name(Key key) {
  return kKeyNames[static_cast<size_t>(key)];
}

}  // namespace updraft::rt
