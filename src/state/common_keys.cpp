/*
 * Acts on key releases, moving the scene or the language, then makes a clock if none exists.
 */
#include "state/common_keys.h"

#include "i18n/labels.h"
#include "state/context.h"
#include "state/tiempo.h"

namespace updraft {

void script_botones_HOME_BACKSPACE_MENU_normal(rt::World& w, const rt::Entity& runner) {
  const rt::Input& in = w.input();
  GameState& g = gs(w);
  if (in.key_released(rt::Key::M) || in.key_released(rt::Key::H) ||
      in.key_released(rt::Key::Backspace) || in.key_released(rt::Key::Back)) {
    // Silencing comes first, since after play_sound it would cut off the click too.
    stop_all_sounds(w);
    play_sound(w, "sound_caja");
    if (w.scene_name() == kMenuScene) {
      w.end_game();
    } else {
      w.goto_scene(kMenuScene);
    }
  }
  // Developer keys; the clock's next save stores the new language.
  if (in.key_released(rt::Key::Up)) {
    // Languages count from 1 and wrap: past kLabelLanguageCount comes 1 again.
    g.language += 1;
    if (g.language > kLabelLanguageCount) g.language = 1;
  }
  if (in.key_released(rt::Key::Down)) {
    g.language -= 1;
    if (g.language < 1) g.language = kLabelLanguageCount;
  }
  const rt::KindId clock = w.kind_id(kTiempoKind);
  // The test keeps the per-frame calls from piling up clocks.
  if (!w.exists(clock)) w.create(clock, runner.x, runner.y);
}

}  // namespace updraft
