// The keys' and a pad's focus among a screen's choices (its buttons, level tiles, plane panels).
// Each choice offers itself from its update, every frame; the first offer of a round (a frame,
// or one update of the choices while the world's frames stand still) moves the focus by its
// input among the choices the last round offered: to the nearest choice in the direction of W A S
// D, the left and right arrows, the d-pad or the stick (a push past half its travel), or nowhere
// when none lies that way. The focus shows only once the keys or a pad are used, on the screen's
// first choice, and hides at the next touch: a player who only touches never sees it. The focused
// choice shows the look of a choice held under the finger, and Enter or the pad's A or Start
// presses it.
#pragma once

#include "runtime/world.h"

namespace updraft {

// Offers `e` as a choice of this frame's screen (`first`: the one the screen opens with in
// focus); whether it has the focus, shown.
bool focus_offer(rt::World& w, const rt::Entity& e, bool first = false);

// Whether the focus on `e` is pressed in this frame.
bool focus_pressed(const rt::World& w, bool focused);

}  // namespace updraft
