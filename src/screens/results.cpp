/*
 * Runs the two level result screens from one table, whose rows give the shared create and draw
 * handlers the values in which a win and a loss differ. Creation does the lasting work once, in
 * order: report, advert counter, progress, save. Step and draw then run on the updated state, and
 * the button actions only change scene, relying on the progress already made.
 */
#include "screens/results.h"

#include "ads/adverts.h"
#include "ads/banner.h"
#include "screens/button.h"
#include "screens/coin_total.h"
#include "state/common_keys.h"
#include "state/context.h"
#include "state/text.h"

namespace updraft {
namespace {

// What differs between the two results: the analytics prefix, the advert counter and its
// threshold, the title, and whether progress moves on.
struct ResultDef {
  const char* kind;
  const char* prefix;
  // A pointer to member, so the shared create code can raise either counter.
  double GameState::*counter;
  double threshold;  // an interstitial once the counter goes above it
  LabelKey title;
  bool completed;
};

constexpr ResultDef kResults[] = {
    {"obj_nivel_completado", "NIVEL COMPLETADO = ", &GameState::interstitial_VICTORIA, 1,
     LabelKey::texto_nivel_completado, true},
    {"obj_nivel_NO_completado", "MUERTO = ", &GameState::interstitial_DERROTA, 3,
     LabelKey::texto_nivel_NO_completado, false},
};

void result_create(const ResultDef& def, rt::World& w, rt::Entity& e) {
  GameState& g = gs(w);
  // Sent before nivel is raised below, so the event names the level just played; the test matches
  // the one in texto_resultado, so an empty text is never sent.
  if (g.nivel >= 1) send_event(w, texto_resultado(def.prefix, g.nivel));
  double& counter = g.*def.counter;
  counter += 1;
  // Tested after the increment: from 0, a threshold of 1 brings the advert on the second win and 3
  // on the fourth loss, and the count then restarts.
  if (counter > def.threshold) {
    counter = 0;
    w.create(kShowInterstitialKind, e.x, e.y);
  }
  stop_sound(w, "sound_escudo");  // the shield's loop may still be playing
  if (def.completed) {
    // Stage moves only when the level just won equals it: with nivel and stage both 5 they become
    // 6 and 6, while replaying 3 leaves stage at 5 and sets nivel to 4. The comparison needs nivel
    // before its increment.
    if (rt::eq(g.nivel, g.stage)) g.stage += 1;
    g.nivel += 1;  // now the next level, for Next Level
  }
  save_game(w);
}

void result_step(rt::World& w, rt::Entity& e) {
  script_botones_HOME_BACKSPACE_MENU_normal(w, e);
  script_mostrar_banner(w);
}

void result_draw(const ResultDef& def, rt::World& w, rt::Entity& e) {
  const std::string title = texto_etiqueta(w, def.title, gs(w).language) + "!";
  draw_shadowed(w,
                text_at(rt::FontId::font_30, title, e.x + 240, e.y + 200, rt::HAlign::Centre,
                        rt::VAlign::Middle),
                2, 2);
  draw_screen_coin_total(w);
  draw_flight_coins(w);
}

// Serves both Next Level and Repeat: nivel tells them apart, already raised by a win and untouched
// by a loss.
void go_to_plane_selection(rt::World& w, rt::Entity&) {
  w.goto_scene("room_seleccion_avion");
}

void go_to_menu(rt::World& w, rt::Entity&) {
  w.goto_scene(kMenuScene);
}

const ButtonDef kResultButtons[] = {
    {.kind = "obj_boton_next_level",
     .sprite = "spr_boton_next_level",
     .label = LabelKey::texto_next_level,
     .font = rt::FontId::font_30,
     .label_dy = -110,
     .wrap = 800,
     .pulse_min = 0.95,
     .pulse_step = 0.005,
     .sound = nullptr,
     .action = go_to_plane_selection},
    {.kind = "obj_boton_repetir",
     .sprite = "spr_boton_repetir",
     .label = LabelKey::texto_repetir,
     .font = rt::FontId::font_30,
     .label_dy = -110,
     .wrap = 800,
     .pulse_min = 0.95,
     .pulse_step = 0.005,
     .sound = nullptr,
     .action = go_to_plane_selection},
    {.kind = "obj_boton_inicio",
     .sprite = "spr_boton_inicio",
     .label = LabelKey::texto_inicio,
     .font = rt::FontId::font_12,
     .label_dy = -65,
     .wrap = 150,
     .pulse_min = 0.95,
     .pulse_step = 0.005,
     .sound = "sound_caja",
     .action = go_to_menu},
};

}  // namespace

std::string texto_resultado(const std::string& prefix, double nivel) {
  if (nivel < 1) return "";
  return prefix + zero_padded(nivel, 3);
}

void register_result_kinds(rt::KindRegistry& kinds) {
  for (const ResultDef& def : kResults) {
    // The handlers keep this pointer after the loop ends; it stays valid because kResults has
    // static storage.
    const ResultDef* d = &def;
    kinds.add(def.kind)
        .on_create([d](rt::World& w, rt::Entity& e) { result_create(*d, w, e); })
        .on_step(result_step)
        .on_draw([d](rt::World& w, rt::Entity& e) { result_draw(*d, w, e); });
  }
  for (const ButtonDef& def : kResultButtons) register_button(kinds, def);
}

}  // namespace updraft
