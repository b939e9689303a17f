#include "screens/settings.h"

#include <algorithm>

#include "ads/banner.h"
#include "screens/button.h"
#include "screens/coin_total.h"
#include "screens/panel_backdrop.h"
#include "screens/pause_panel.h"
#include "state/common_keys.h"
#include "state/context.h"
#include "state/text.h"

namespace updraft {
namespace {

constexpr double kVolumeLabelY = 300, kVolumeY = 380;

void leave(rt::World& w) {
  w.goto_scene(game_context(w).paused ? kPauseScene : kMenuScene);
}

// From the menu, the common keys and the banner as on every screen; over a paused level the
// panels' world has no clock and no menu of its own, so the keys lead back to the pause panel.
void settings_step(rt::World& w, rt::Entity& e) {
  if (!game_context(w).paused) {
    script_botones_HOME_BACKSPACE_MENU_normal(w, e);
    script_mostrar_banner(w);
    return;
  }
  if (panel_back_released(w.input())) {
    play_sound(w, "sound_caja");
    leave(w);
  }
}

void settings_draw(rt::World& w, rt::Entity&) {
  draw_panel_backdrop(w, LabelKey::texto_ajustes);
  // From the menu it shows the coin total as every menu screen does; over a level, the level's.
  if (!game_context(w).paused) draw_screen_coin_total(w);
  const GameState& g = gs(w);
  draw_shadowed(w,
                text_at(rt::FontId::font_20, texto_etiqueta(w, LabelKey::texto_volumen, g.language),
                        240, kVolumeLabelY, rt::HAlign::Centre, rt::VAlign::Middle),
                2, 2);
  draw_shadowed(w,
                text_at(rt::FontId::font_30, texto_volumen(g.volume), 240, kVolumeY,
                        rt::HAlign::Centre, rt::VAlign::Middle),
                2, 2);
}

void change_volume(rt::World& w, double by) {
  GameState& g = gs(w);
  g.volume = volume_step(g.volume + by);
  save_game(w);
}

void volume_down(rt::World& w, rt::Entity&) {
  change_volume(w, -kVolumeStep);
}

void volume_up(rt::World& w, rt::Entity&) {
  change_volume(w, kVolumeStep);
}

void flashing_action(rt::World& w, rt::Entity&) {
  GameState& g = gs(w);
  g.reduce_flashing = rt::truthy(g.reduce_flashing) ? 0 : 1;
  save_game(w);
}

// Frame 1 shows the softer drawing chosen.
void flashing_show(rt::World& w, rt::Entity& e) {
  e.frame = rt::truthy(gs(w).reduce_flashing) ? 1 : 0;
}

void back_action(rt::World& w, rt::Entity&) {
  leave(w);
}

void open_settings(rt::World& w, rt::Entity&) {
  w.goto_scene(kSettingsScene);
}

constexpr ButtonDef small_button(const char* kind, const char* sprite, LabelKey label,
                                 ButtonHook action) {
  return {.kind = kind,
          .sprite = sprite,
          .label = label,
          .font = rt::FontId::font_12,
          .label_dy = -65,
          .wrap = 150,
          .pulse_min = 0.95,
          .pulse_step = 0.005,
          .sound = "sound_caja",
          .action = action};
}

ButtonDef flashing_button() {
  ButtonDef def = small_button("obj_boton_destellos", "spr_boton_destellos",
                               LabelKey::texto_reducir_destellos, flashing_action);
  def.wrap = 300;
  def.after_create = flashing_show;
  def.after_action = flashing_show;
  return def;
}

// The volume buttons carry no label of their own: the screen draws "Volume" over the pair.
ButtonDef volume_button(const char* kind, int frame, ButtonHook action) {
  ButtonDef def = small_button(kind, "spr_boton_volumen", LabelKey::texto_volumen, action);
  def.draw = [](rt::World& w, rt::Entity& e, const ButtonDef&) { draw_button_sprite(w, e); };
  def.after_create = frame == 0 ? +[](rt::World&, rt::Entity& e) { e.frame = 0; }
                                : +[](rt::World&, rt::Entity& e) { e.frame = 1; };
  return def;
}

const ButtonDef kSettingsButtons[] = {
    volume_button("obj_boton_volumen_menos", 0, volume_down),
    volume_button("obj_boton_volumen_mas", 1, volume_up),
    flashing_button(),
    small_button("obj_boton_ajustes_volver", "spr_boton_volver", LabelKey::texto_volver,
                 back_action),
    small_button("obj_boton_ajustes", "spr_boton_ajustes", LabelKey::texto_ajustes, open_settings),
};

}  // namespace

std::string texto_volumen(double volume) {
  return whole_text(volume) + "%";
}

void register_settings_kinds(rt::KindRegistry& kinds) {
  kinds.add("obj_ajustes").on_step(settings_step).on_draw(settings_draw);
  for (const ButtonDef& def : kSettingsButtons) register_button(kinds, def);
}

}  // namespace updraft
