// The global game state shared by every kind by name: the lasting values kept in data.ini, the
// run-time values, and the per-level flags. All numbers are reals, as the game treats them.
#pragma once

#include <string>

#include "state/config.h"

namespace updraft {

inline constexpr double kFullVolume = 100;
inline constexpr double kVolumeStep = 10;

struct GameState {
  // Lasting, saved in data.ini.
  double monedas = 0;
  double stage = 1;
  double language = 1;
  double musica = 1;
  double tiempo_min = 0;
  double tiempo_sec = 0;
  double interstitial_VICTORIA = 0;
  double interstitial_DERROTA = 0;

  // The player's settings, saved in data.ini's [settings] section. They change how the game
  // sounds and looks, never how it plays: none is a numeric global, so none enters the state hash.
  double fullscreen = 0;        // the desktop window fills the screen: 1, else windowed
  double volume = kFullVolume;  // percent, in steps of kVolumeStep
  double reduce_flashing = 0;   // 1: hit flashes, lightning and explosions are drawn softer

  // Run-time, never saved.
  double nivel = 0;
  double avion = 1;
  std::string analiticas_version;
  std::string bannerId;

  // Per-level flags.
  double muerto = 0;
  double escudo = 0;
  double bombas_a_monedas = 0;
  double eliminar_bombas = 0;
  double disparo_veloz = 0;
  double skill_ojo = 0;
  double web = 0;

  // Coins taken in the flight under way or just flown, for the result screens. Only shown: it is
  // no numeric global, so it is neither saved nor in the state hash.
  double monedas_vuelo = 0;

  // Whether the one banner of the run has been created (the play button does it once).
  bool banner_created = false;
  // The configuration values, read from assets/config/game.cfg when the game is assembled.
  Config config;
};

// Every numeric global by name, for the command line's --set and its JSON report.
struct GlobalRef {
  const char* name;
  double GameState::*member;
};
inline constexpr GlobalRef kNumericGlobals[] = {
    {"monedas", &GameState::monedas},
    {"stage", &GameState::stage},
    {"language", &GameState::language},
    {"musica", &GameState::musica},
    {"tiempo_min", &GameState::tiempo_min},
    {"tiempo_sec", &GameState::tiempo_sec},
    {"interstitial_VICTORIA", &GameState::interstitial_VICTORIA},
    {"interstitial_DERROTA", &GameState::interstitial_DERROTA},
    {"nivel", &GameState::nivel},
    {"avion", &GameState::avion},
    {"muerto", &GameState::muerto},
    {"escudo", &GameState::escudo},
    {"bombas_a_monedas", &GameState::bombas_a_monedas},
    {"eliminar_bombas", &GameState::eliminar_bombas},
    {"disparo_veloz", &GameState::disparo_veloz},
    {"skill_ojo", &GameState::skill_ojo},
    {"web", &GameState::web},
};

}  // namespace updraft
