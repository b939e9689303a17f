// Placing and hiding the one banner advert of the run.
#pragma once

#include "runtime/world.h"

namespace updraft {

// Where the banner stands when shown: centred across the display (negative when the banner is
// the wider), at its top edge.
inline double banner_shown_x(double display_width, double banner_width) {
  return (display_width - banner_width) / 2;
}

// Moves the banner to the top centre of the display; the menu-type screens call it every frame.
void script_mostrar_banner(rt::World& w);

// Hides the banner by moving it off the screen; the level controller calls it every frame.
void script_ocultar_banner(rt::World& w);

}  // namespace updraft
