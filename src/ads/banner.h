// Placing and hiding the banner advert.
#pragma once

#include "runtime/world.h"

namespace updraft {

// Hides the banner by moving it off the screen.
void script_ocultar_banner(rt::World& w);

}  // namespace updraft
