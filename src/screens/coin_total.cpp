#include "screens/coin_total.h"

#include <string>

#include "state/context.h"
#include "state/text.h"

namespace updraft {
namespace {

constexpr double kTotalX = 240, kTotalY = 760;  // below the camera's top
constexpr double kDigitWidth = 11.44;           // font_20's digits are all this wide
constexpr double kGap = 10;
constexpr uint32_t kGold = 0xffd84a;

}  // namespace

void draw_screen_coin_total(rt::World& w) {
  const double T = w.camera().T;
  w.draw_sprite(w.sprite_id("spr_monedas"), 0, 220, T + 780);
  draw_shadowed(w,
                text_at(rt::FontId::font_20, whole_text(gs(w).monedas), kTotalX, T + kTotalY,
                        rt::HAlign::Left, rt::VAlign::Top),
                2, 2);
}

void draw_flight_coins(rt::World& w) {
  const GameState& g = gs(w);
  const double x = kTotalX + kDigitWidth * static_cast<double>(whole_text(g.monedas).size()) + kGap;
  // Built by appending: g++ 12's optimiser warns falsely (-Wrestrict) on "+" + a temporary.
  std::string label = "+";
  label += whole_text(g.monedas_vuelo);
  rt::TextCmd text = text_at(rt::FontId::font_20, label, x, w.camera().T + kTotalY,
                             rt::HAlign::Left, rt::VAlign::Top);
  rt::TextCmd shadow = text;
  shadow.x += 2;
  shadow.y += 2;
  shadow.colour = rt::colour::black;
  w.draw_text(std::move(shadow));
  text.colour = kGold;
  w.draw_text(std::move(text));
}

}  // namespace updraft
