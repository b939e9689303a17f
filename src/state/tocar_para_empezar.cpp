/*
 * Runs the overlay as four handlers on one entity: create starts the blink timer, the timer flips
 * the label's flag, step waits for a release or a confirm press, and draw paints the black cover,
 * the label and the coins. The label's flag affects drawing only, so a tap counts while the label
 * is hidden too.
 */
#include "state/tocar_para_empezar.h"

#include "i18n/labels.h"
#include "runtime/kind.h"
#include "state/common_keys.h"
#include "state/context.h"
#include "state/controls.h"
#include "state/level_launch.h"
#include "state/text.h"

namespace updraft {
namespace {

using tocar_para_empezar::parpadeo;

constexpr double kBlinkSeconds = 0.5;

void overlay_create(rt::World&, rt::Entity& e) {
  e[parpadeo] = 0;
  e.timers[0] = rt::frames(kBlinkSeconds);
}

void overlay_blink(rt::World&, rt::Entity& e) {
  // Shown and hidden for half a second each, so a whole blink takes one second.
  e[parpadeo] = rt::truthy(e[parpadeo]) ? 0 : 1;
  e.timers[0] = rt::frames(kBlinkSeconds);
}

void overlay_step(rt::World& w, rt::Entity& e) {
  // Handled before the early return below, so these keys are checked in every step, touch or not.
  script_botones_HOME_BACKSPACE_MENU_normal(w, e);
  if (!w.input().released && !confirm_pressed(w.input())) return;
  // A level without a scene (102 to 107, or one not made yet) leaves the overlay on screen.
  const std::string scene = escena_del_nivel(gs(w).nivel);
  // Two checks: level 105 gives an empty name, while a level within a series gives a name whose
  // scene may still not exist. Either way the overlay stays and the next tap tries again.
  if (!scene.empty() && w.scene_exists(scene)) w.goto_scene(scene);
}

void overlay_draw(rt::World& w, rt::Entity& e) {
  const GameState& g = gs(w);
  const double L = w.camera().L, T = w.camera().T;
  w.draw_rect(L - 1800, T - 1800, L + 1800, T + 1800, rt::colour::black);
  if (!rt::truthy(e[parpadeo])) {
    w.draw_text(text_at(rt::FontId::font_20,
                        texto_etiqueta(w, LabelKey::texto_tocar_para_empezar, g.language), L + 240,
                        T + 400, rt::HAlign::Centre, rt::VAlign::Middle));
  }
  w.draw_sprite(w.sprite_id("spr_monedas"), 0, 220, T + 780);
  w.draw_text(text_at(rt::FontId::font_20, whole_text(g.monedas), 240, T + 760, rt::HAlign::Left,
                      rt::VAlign::Top));
}

}  // namespace

void register_tocar_para_empezar_kind(rt::KindRegistry& kinds) {
  auto& k = kinds.add(kTocarParaEmpezarKind);
  k.fields = {"parpadeo"};
  // The clock's depth, -999999, is lower still, so the time is drawn over the black.
  k.depth = -999990;  // over every frozen entity of the scene
  k.on_create(overlay_create)
      .on_timer(0, overlay_blink)
      .on_step(overlay_step)
      .on_draw(overlay_draw);
}

}  // namespace updraft
