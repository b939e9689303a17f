/*
 * Turns a button definition into an entity kind whose handlers all read that one definition.
 * Creation leaves the button disarmed and starts a timer that arms it; each step then pulses it,
 * offers it focus and runs its action on a release or focus press. Drawing uses the alpha that the
 * step set.
 */
#include "screens/button.h"

#include "screens/focus.h"
#include "screens/pulse.h"
#include "screens/touch.h"
#include "state/context.h"
#include "state/text.h"

namespace updraft {
namespace {

void run(ButtonHook hook, rt::World& w, rt::Entity& e) {
  if (hook) hook(w, e);
}

void button_create(const ButtonDef& def, rt::World& w, rt::Entity& e) {
  run(def.before_create, w, e);
  e[boton::control_tiempo] = 0;
  e.frame_speed = 0;  // the frame changes only when the button itself sets it
  // Must be the timer number register_button handles, or the button never arms and its action
  // never runs.
  e.timers[5] = rt::frames(kArmSeconds);
  run(def.after_create, w, e);
}

void button_step(const ButtonDef& def, rt::World& w, rt::Entity& e) {
  run(def.before_pulse, w, e);
  pulse(e, e[boton::control], def.pulse_min, def.pulse_step);
  run(def.before_feedback, w, e);
  const bool focused = focus_offer(w, e);
  // Focus dims the button even before it is armed; a held touch does so only afterwards.
  e.alpha = (armed(e) && held_over(w, e)) || focused ? 0.5 : 1;
  if (armed(e) && (released_over(w, e) || focus_pressed(w, focused))) {
    if (def.sound) play_sound(w, def.sound);
    def.action(w, e);
  }
  // Runs even if the action destroyed this entity, whose memory lasts until the sweep.
  run(def.after_action, w, e);
}

void button_draw(const ButtonDef& def, rt::World& w, rt::Entity& e) {
  // A custom draw replaces sprite and label, and skips draw_after too.
  if (def.draw) {
    def.draw(w, e, def);
    return;
  }
  draw_button_sprite(w, e);
  draw_button_label(w, e, def);
  if (def.draw_after) def.draw_after(w, e, def);
}

}  // namespace

bool armed(const rt::Entity& e) {
  return rt::truthy(e[boton::control_tiempo]);
}

void draw_button_sprite(rt::World& w, const rt::Entity& e) {
  w.draw_self(e);
}

void draw_button_label(rt::World& w, const rt::Entity& e, const ButtonDef& def) {
  // The flag is tested first because only blinking buttons register the mostrar field.
  if (def.blinking_label && rt::truthy(e[boton::mostrar])) return;
  rt::TextCmd text = text_at(def.font, texto_etiqueta(w, def.label, gs(w).language), e.x,
                             e.y + def.label_dy, rt::HAlign::Centre, rt::VAlign::Middle);
  text.wrap_width = def.wrap;
  text.alpha = e.alpha;
  draw_shadowed(w, std::move(text), 2, 2);
}

rt::KindDef& register_button(rt::KindRegistry& kinds, const ButtonDef& def) {
  auto& k = kinds.add(def.kind);
  k.sprite = def.sprite;
  k.fields = {"control_tiempo", "control"};
  if (def.blinking_label) k.fields.push_back("mostrar");
  // The handlers keep this pointer, so def must outlive them; a temporary would leave it dangling.
  const ButtonDef* d = &def;
  k.on_create([d](rt::World& w, rt::Entity& e) { button_create(*d, w, e); })
      .on_timer(5, [](rt::World&, rt::Entity& e) { e[boton::control_tiempo] = 1; })
      .on_step([d](rt::World& w, rt::Entity& e) { button_step(*d, w, e); })
      .on_draw([d](rt::World& w, rt::Entity& e) { button_draw(*d, w, e); });
  return k;
}

}  // namespace updraft
