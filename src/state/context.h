// What every handler of the game reaches through its world: the game state, sounds that obey
// the sound switch, the boss-level rule, and the kinds by name.
#pragma once

#include <string>

#include "runtime/real.h"
#include "runtime/world.h"
#include "state/game_state.h"

namespace updraft {

inline GameState& gs(rt::World& w) {
  return *static_cast<GameState*>(w.user());
}

// Every sound of the game plays only while the sound switch is on.
inline void play_sound(rt::World& w, const std::string& sound, bool loop = false) {
  if (gs(w).musica == 1 && w.platform().audio) w.platform().audio->play(sound, loop);
}

// A boss level is a multiple of 5 from 5 to 200.
inline bool is_boss_level(double nivel) {
  if (nivel < 5 || nivel > 200) return false;
  const double q = nivel / 5.0;
  return rt::eq(q, static_cast<double>(static_cast<long long>(q + 0.5)));
}

}  // namespace updraft
