// What the panels over a paused level share: the dimmed picture of the level under them and
// their title, and the keys that step back from them.
#pragma once

#include "i18n/labels.h"
#include "runtime/world.h"

namespace updraft {

// Over a paused level, dims the whole 480 x 800 screen; then draws the title at the top.
void draw_panel_backdrop(rt::World& w, LabelKey title);

// Whether Back, Escape or P was released this frame: on a panel, each of them steps back.
bool panel_back_released(const rt::Input& in);

}  // namespace updraft
