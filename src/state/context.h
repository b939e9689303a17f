// What every handler of the game reaches through its world: the game state, the labels, the
// smoke, sounds that obey the sound switch, analytics events, the save, and the boss-level rule.
#pragma once

#include <string>
#include <vector>

#include "i18n/labels.h"
#include "runtime/real.h"
#include "runtime/world.h"
#include "state/focus_state.h"
#include "state/game_state.h"
#include "state/levels.h"
#include "state/save.h"
#include "state/smoke.h"

namespace updraft {

// What a pause panel's button asks of the paused level, acted on after the panel's frame.
enum class PauseAsk { None, Resume, Menu };

// What one game keeps for its handlers: its state, its label table, the ids of the kinds that
// its code names (by KindRef slot, common/kind_ref.h) and its smoke. Each game owns one, so two
// games in one process share none of it.
struct GameContext : rt::UserContext {
  GameState state;
  const LabelTable* labels = nullptr;
  std::vector<rt::KindId> kind_ids;
  Smoke smoke;
  FocusState focus;  // of the keys and pads on the screens; not saved, and not in the hash
  // While a level stands paused its panels run in a world of their own (app/pause_layer.h);
  // they read `paused` to know where they are and leave their wish in `pause_ask`.
  bool paused = false;
  PauseAsk pause_ask = PauseAsk::None;
};

// Hands the context to the world's handlers and its smoke to the world's drawing.
inline void attach(rt::World& w, GameContext& context) {
  w.set_user(&context);
  w.add_effect(&context.smoke);
}

inline GameContext& game_context(const rt::World& w) {
  return static_cast<GameContext&>(*w.user());
}

inline GameState& gs(rt::World& w) {
  return game_context(w).state;
}

// texto_etiqueta: the text of `key` in this game's label table for a language index.
inline const std::string& texto_etiqueta(const rt::World& w, LabelKey key, double language) {
  return game_context(w).labels->text(key, language);
}

// A puff of smoke at (x, y), beneath every entity (state/smoke.h).
inline void smoke(rt::World& w, double x, double y, uint32_t colour) {
  game_context(w).smoke.puff(w, x, y, colour);
}

// Every sound of the game plays only while the sound switch is on.
inline void play_sound(rt::World& w, const std::string& sound, bool loop = false) {
  if (gs(w).musica == 1 && w.platform().audio) w.platform().audio->play(sound, loop);
}

// Stops every playing sound, or every copy of one.
inline void stop_all_sounds(rt::World& w) {
  if (w.platform().audio) w.platform().audio->stop_all();
}
inline void stop_sound(rt::World& w, const std::string& sound) {
  if (w.platform().audio) w.platform().audio->stop(sound);
}

// Sends an analytics event in the game's category, analiticas_version.
inline void send_event(rt::World& w, const std::string& text) {
  if (w.platform().analytics) w.platform().analytics->event(gs(w).analiticas_version, text);
}

// script_guardar_datos on the platform's INI store.
inline void save_game(rt::World& w) {
  if (w.platform().ini) script_guardar_datos(gs(w), *w.platform().ini);
}

}  // namespace updraft
