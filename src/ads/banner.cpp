/*
 * Shows and hides the banner by position alone; both calls do nothing without a client, and
 * showing also needs a device.
 */
#include "ads/banner.h"

namespace updraft {

void script_mostrar_banner(rt::World& w) {
  rt::AdsClient* ads = w.platform().ads;
  if (!ads || !w.platform().device) return;
  ads->move_banner(banner_shown_x(w.platform().device->display_width(), ads->banner_width()), 0);
}

void script_ocultar_banner(rt::World& w) {
  if (w.platform().ads) w.platform().ads->move_banner(-500, -500);
}

}  // namespace updraft
