/*
 * Draws what lies behind a panel's own buttons and reads the keys that leave it, holding no state
 * of its own.
 */
#include "screens/panel_backdrop.h"

#include "state/context.h"
#include "state/text.h"

namespace updraft {

namespace {
constexpr double kDim = 0.6;
constexpr double kTitleY = 150;
}  // namespace

void draw_panel_backdrop(rt::World& w, LabelKey title) {
  // Drawn before the title, which would otherwise be darkened too; without a paused level nothing
  // is dimmed.
  if (game_context(w).paused) w.draw_rect(0, 0, 480, 800, rt::colour::black, kDim);
  draw_shadowed(w,
                text_at(rt::FontId::font_30, texto_etiqueta(w, title, gs(w).language), 240, kTitleY,
                        rt::HAlign::Centre, rt::VAlign::Middle),
                2, 2);
}

bool panel_back_released(const rt::Input& in) {
  return in.key_released(rt::Key::Back) || in.key_released(rt::Key::Escape) ||
         in.key_released(rt::Key::P);
}

}  // namespace updraft
