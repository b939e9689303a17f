#include "screens/coin_total.h"

#include "state/context.h"
#include "state/text.h"

namespace updraft {

void draw_screen_coin_total(rt::World& w) {
  const double T = w.camera().T;
  w.draw_sprite(w.sprite_id("spr_monedas"), 0, 220, T + 780);
  draw_shadowed(w,
                text_at(rt::FontId::font_20, whole_text(gs(w).monedas), 240, T + 760,
                        rt::HAlign::Left, rt::VAlign::Top),
                2, 2);
}

}  // namespace updraft
