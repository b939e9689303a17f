/*
 * Turns the pause panel's keys and buttons into a request left in the game context. Nothing here
 * resumes the level or changes the scene: the paused level has to read `pause_ask` and act on it.
 */
#include "screens/pause_panel.h"

#include "screens/button.h"
#include "screens/panel_backdrop.h"
#include "state/context.h"

namespace updraft {
namespace {

// There is one slot, so a later request in the same frame replaces an earlier one.
void ask(rt::World& w, PauseAsk what) {
  game_context(w).pause_ask = what;
}

void pause_step(rt::World& w, rt::Entity&) {
  if (!panel_back_released(w.input())) return;
  play_sound(w, "sound_caja");
  ask(w, PauseAsk::Resume);
}

void pause_draw(rt::World& w, rt::Entity&) {
  draw_panel_backdrop(w, LabelKey::texto_pausa);
}

// The actions capture nothing, which lets them convert to ButtonHook, a plain function pointer.
const ButtonDef kPauseButtons[] = {
    {.kind = "obj_boton_reanudar",
     .sprite = "spr_boton_reanudar",
     .label = LabelKey::texto_reanudar,
     .font = rt::FontId::font_30,
     .label_dy = -110,
     .wrap = 800,
     .pulse_min = 0.95,
     .pulse_step = 0.005,
     .sound = "sound_caja",
     .action = [](rt::World& w, rt::Entity&) { ask(w, PauseAsk::Resume); }},
    {.kind = "obj_boton_pausa_inicio",
     .sprite = "spr_boton_inicio",
     .label = LabelKey::texto_inicio,
     .font = rt::FontId::font_12,
     .label_dy = -65,
     .wrap = 150,
     .pulse_min = 0.95,
     .pulse_step = 0.005,
     .sound = nullptr,  // the level plays the menu's click as it leaves
     .action = [](rt::World& w, rt::Entity&) { ask(w, PauseAsk::Menu); }},
};

}  // namespace

// The button rows have static storage, as register_button needs them to outlive the registry.
void register_pause_panel_kinds(rt::KindRegistry& kinds) {
  kinds.add("obj_pausa").on_step(pause_step).on_draw(pause_draw);
  for (const ButtonDef& def : kPauseButtons) register_button(kinds, def);
}

}  // namespace updraft
