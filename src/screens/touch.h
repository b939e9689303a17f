// The finger as the screens test it against an entity.
#pragma once

#include "runtime/world.h"

namespace updraft {

// Whether the finger's scene position lies in the entity's overlap shape.
inline bool touch_over(const rt::World& w, const rt::Entity& e) {
  return w.point_in(e, w.touch_x(), w.touch_y());
}
inline bool held_over(const rt::World& w, const rt::Entity& e) {
  return w.input().held && touch_over(w, e);
}
inline bool released_over(const rt::World& w, const rt::Entity& e) {
  return w.input().released && touch_over(w, e);
}

}  // namespace updraft
