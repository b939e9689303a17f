// The screen button: the behaviour shared by the menu's buttons and the result screens' buttons.
// A button is unarmed for its first second; armed, it dims to half alpha while the finger is held
// over it and acts when the finger is released over it, wherever the touch began. It is a choice
// of the keys' and pads' focus (screens/focus.h): focused, it shows that same dimmed look, and
// armed, it acts when the focus is pressed. Its scale pulses, and it draws its label as shadowed
// text above (or below) its centre.
//
// Each member of the family is one ButtonDef row; the few members with extra behaviour add it
// through the row's hooks, which run at fixed points of the shared update.
#pragma once

#include "i18n/labels.h"
#include "runtime/kind.h"
#include "runtime/world.h"

namespace updraft {

namespace boton {
enum Field { control_tiempo, control, mostrar };  // mostrar: the play button's label blink
}  // namespace boton

struct ButtonDef;
using ButtonHook = void (*)(rt::World&, rt::Entity&);
using ButtonDrawHook = void (*)(rt::World&, rt::Entity&, const ButtonDef&);

struct ButtonDef {
  const char* kind;
  const char* sprite;
  LabelKey label;
  rt::FontId font;
  double label_dy;  // the label's centre below the button's (negative: above)
  double wrap;
  double pulse_min, pulse_step;
  const char* sound;  // played on release before the action; nullptr: silent
  ButtonHook action;
  // Optional extras, in the order the update reaches them.
  ButtonHook before_create = nullptr;    // before the shared creation
  ButtonHook after_create = nullptr;     // after it
  ButtonHook before_pulse = nullptr;     // at the start of the update
  ButtonHook before_feedback = nullptr;  // between the pulse and the press feedback
  ButtonHook after_action = nullptr;     // at the end of the update
  ButtonDrawHook draw = nullptr;         // replaces the shared drawing
  ButtonDrawHook draw_after = nullptr;   // after the shared drawing
  bool blinking_label = false;           // the label shows only while `mostrar` is 0
};

inline constexpr double kArmSeconds = 1;

bool armed(const rt::Entity& e);

// The shared drawing, in two halves for members that draw something in between: the sprite with
// its frame, pulse scale, angle, tint and alpha; then the label as shadowed text (black copy
// 2 px right and 2 px down) in the button's alpha, at scale 1.
void draw_button_sprite(rt::World& w, const rt::Entity& e);
void draw_button_label(rt::World& w, const rt::Entity& e, const ButtonDef& def);

// Registers the kind of one row, which must outlive the registry, and returns it for extras.
rt::KindDef& register_button(rt::KindRegistry& kinds, const ButtonDef& def);

}  // namespace updraft
