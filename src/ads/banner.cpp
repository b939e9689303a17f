#include "ads/banner.h"

namespace updraft {

void script_ocultar_banner(rt::World& w) {
  if (w.platform().ads) w.platform().ads->move_banner(-500, -500);
}

}  // namespace updraft
