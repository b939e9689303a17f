#include "screens/menu.h"

#include <cmath>

#include "ads/banner.h"
#include "i18n/labels.h"
#include "screens/button.h"
#include "screens/coin_total.h"
#include "state/common_keys.h"
#include "state/context.h"
#include "state/startup.h"
#include "state/text.h"

namespace updraft {
namespace {

constexpr double kBlinkSeconds = 0.6;

// The store page for this system: iOS gets its own, every other system the Android one.
void open_store(rt::World& w, const std::string& ios, const std::string& android) {
  rt::Platform& p = w.platform();
  if (!p.url) return;
  const bool on_ios = p.device && p.device->os() == rt::OperatingSystem::IOS;
  p.url->open(on_ios ? ios : android);
}

// ---- Play ----------------------------------------------------------------------------------

void play_start_up(rt::World& w, rt::Entity& e) {
  script_arranque_del_menu(w, e);
}

void play_after_create(rt::World&, rt::Entity& e) {
  e[boton::mostrar] = 1;  // the label is hidden for the first blink
  e.timers[0] = rt::frames(kBlinkSeconds);
}

void play_blink(rt::World&, rt::Entity& e) {
  e[boton::mostrar] = rt::truthy(e[boton::mostrar]) ? 0 : 1;
  e.timers[0] = rt::frames(kBlinkSeconds);
}

void play_keys_and_banner(rt::World& w, rt::Entity& e) {
  script_botones_HOME_BACKSPACE_MENU_normal(w, e);
  script_mostrar_banner(w);
}

void play_action(rt::World& w, rt::Entity&) {
  w.goto_scene("room_seleccion_nivel");
}

void play_draw(rt::World& w, rt::Entity& e, const ButtonDef& def) {
  draw_button_sprite(w, e);
  // The title pulses and dims with the button.
  w.draw_sprite(w.sprite_id("spr_titulo"), e.frame, 240, 200, e.xscale, e.yscale, e.image_angle,
                e.tint, e.alpha);
  draw_button_label(w, e, def);
  draw_screen_coin_total(w);
  draw_shadowed(
      w, text_at(rt::FontId::font_12, kVersionText, 428, 778, rt::HAlign::Left, rt::VAlign::Top), 2,
      2);
}

// ---- Rate and more games -------------------------------------------------------------------

// The rate and more-games buttons report first, then click, then open the page: they play their
// own click rather than the button family's click before the action.
void rate_action(rt::World& w, rt::Entity&) {
  send_event(w, "BOTON VALORAR");
  play_sound(w, "sound_caja");
  const Config& c = gs(w).config;
  open_store(w, c.store_rate_ios, c.store_rate_android);
}

// The rating under the label, scaled with the pulse, over a dark grey shadow.
void rate_draw_rating(rt::World& w, rt::Entity& e, const ButtonDef&) {
  rt::TextCmd text = text_at(rt::FontId::font_12, "4.0", e.x + 2, e.y + 17, rt::HAlign::Centre,
                             rt::VAlign::Middle);
  text.wrap_width = 110;
  text.xscale = e.xscale;
  text.yscale = e.yscale;
  text.alpha = e.alpha;
  text.colour = rt::colour::dark_grey;
  w.draw_text(text);
  text.x = e.x;
  text.y = e.y + 15;
  text.colour = rt::colour::white;
  w.draw_text(std::move(text));
}

void more_games_action(rt::World& w, rt::Entity&) {
  send_event(w, "BOTON MORE GAMES");
  play_sound(w, "sound_caja");
  const Config& c = gs(w).config;
  open_store(w, c.store_more_games_ios, c.store_more_games_android);
}

// ---- Languages -----------------------------------------------------------------------------

void languages_create(rt::World& w, rt::Entity&) {
  GameState& g = gs(w);
  if (g.language == 0 && w.platform().device) {
    g.language = idioma_del_dispositivo(w.platform().device->language_code());
  }
}

// The button's image shows the current language while it is a whole number from 1 to
// kLabelLanguageCount. It is set at the end of the update, after the action, so that a press shows
// the new language on the button in the same frame as on every label.
void languages_show(rt::World& w, rt::Entity& e) {
  const double l = gs(w).language;
  const double whole = std::round(l);
  if (whole >= 1 && whole <= kLabelLanguageCount && rt::eq(l, whole)) e.frame = whole;
}

void languages_action(rt::World& w, rt::Entity&) {
  GameState& g = gs(w);
  g.language += 1;
  if (g.language > kLabelLanguageCount) g.language = 1;
  save_game(w);
}

// ---- Sounds --------------------------------------------------------------------------------

void sounds_action(rt::World& w, rt::Entity&) {
  GameState& g = gs(w);
  g.musica = rt::eq(g.musica, 1) ? 0 : 1;
  save_game(w);
}

// While sound is off every sound is stopped each frame, the button's own click included.
void sounds_show(rt::World& w, rt::Entity& e) {
  if (rt::eq(gs(w).musica, 0)) {
    stop_all_sounds(w);
    e.frame = 1;
  } else {
    e.frame = 0;
  }
}

// ---- The rows ------------------------------------------------------------------------------

const ButtonDef kPlay{.kind = "obj_boton_menu_play",
                      .sprite = "spr_boton_menu_play",
                      .label = LabelKey::texto_menu_play,
                      .font = rt::FontId::font_20,
                      .label_dy = 20,
                      .wrap = 800,
                      .pulse_min = 0.97,
                      .pulse_step = 0.001,
                      .sound = "sound_PowerUps",
                      .action = play_action,
                      .before_create = play_start_up,
                      .after_create = play_after_create,
                      .before_pulse = play_keys_and_banner,
                      .draw = play_draw,
                      .blinking_label = true};

const ButtonDef kMenuButtons[] = {
    {.kind = "obj_boton_valorar",
     .sprite = "spr_boton_valorar",
     .label = LabelKey::texto_valorar,
     .font = rt::FontId::font_12,
     .label_dy = -65,
     .wrap = 110,
     .pulse_min = 0.95,
     .pulse_step = 0.005,
     .sound = nullptr,
     .action = rate_action,
     .draw_after = rate_draw_rating},
    {.kind = "obj_boton_more_games",
     .sprite = "spr_boton_more_games",
     .label = LabelKey::texto_more_games,
     .font = rt::FontId::font_12,
     .label_dy = -65,
     .wrap = 200,
     .pulse_min = 0.95,
     .pulse_step = 0.005,
     .sound = nullptr,
     .action = more_games_action},
    {.kind = "obj_boton_idiomas",
     .sprite = "spr_boton_idiomas",
     .label = LabelKey::texto_idiomas,
     .font = rt::FontId::font_12,
     .label_dy = -65,
     .wrap = 100,
     .pulse_min = 0.95,
     .pulse_step = 0.005,
     .sound = "sound_caja",
     .action = languages_action,
     .after_create = languages_create,
     .after_action = languages_show},
    {.kind = "obj_boton_musica",
     .sprite = "spr_boton_musica",
     .label = LabelKey::texto_musica,
     .font = rt::FontId::font_12,
     .label_dy = -65,
     .wrap = 110,
     .pulse_min = 0.95,
     .pulse_step = 0.005,
     .sound = "sound_caja",
     .action = sounds_action,
     .after_action = sounds_show},
};

}  // namespace

void register_menu_kinds(rt::KindRegistry& kinds) {
  register_button(kinds, kPlay).on_timer(0, play_blink);
  for (const ButtonDef& def : kMenuButtons) register_button(kinds, def);
}

}  // namespace updraft
