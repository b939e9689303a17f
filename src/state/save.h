// The save file data.ini: the eight lasting globals, each in its own section, the player's
// settings in the section [settings], and the device language that decides the language at first
// start.
#pragma once

#include <string>
#include <string_view>

#include "i18n/languages.h"
#include "runtime/platform.h"
#include "state/game_state.h"

namespace updraft {

inline constexpr const char* kSaveFileName = "data.ini";

// One stored value: its section and key in data.ini.
struct SavedGlobal {
  const char* section;
  const char* key;
  double GameState::*member;
};
// In the order of the file, which is also the order of every read and write.
inline constexpr SavedGlobal kSavedGlobals[] = {
    {"SEC1", "global.monedas", &GameState::monedas},
    {"SEC2", "global.stage", &GameState::stage},
    {"SEC3", "global.language", &GameState::language},
    {"SEC4", "global.musica", &GameState::musica},
    {"SEC5", "global.tiempo_min", &GameState::tiempo_min},
    {"SEC6", "global.tiempo_sec", &GameState::tiempo_sec},
    {"SEC7", "global.interstitial_VICTORIA", &GameState::interstitial_VICTORIA},
    {"SEC8", "global.interstitial_DERROTA", &GameState::interstitial_DERROTA},
    {"settings", "fullscreen", &GameState::fullscreen},
    {"settings", "volume", &GameState::volume},
    {"settings", "reduce_flashing", &GameState::reduce_flashing},
};

// A device language code as the command line and a recording take it: 1 to 35 ASCII letters,
// digits, '-' or '_' ("en", "pt_BR", "zh-Hant"), so that it is always one word in a recording.
bool is_locale_code(std::string_view code);
inline constexpr const char* kLocaleCodeRule =
    "must be 1 to 35 letters, digits, '-' or '_' (like 'en' or 'pt_BR')";

// The language index of a device language code: an exact, case-sensitive match in index order;
// any other code ("EN", "en-GB", "") gives 1, English.
double idioma_del_dispositivo(const std::string& code);

// The nearest volume step within 0 to kFullVolume.
double volume_step(double volume);

// Loads the lasting globals and the settings from data.ini and resets nivel and avion. A missing
// file, section or key, or a value that is not a finite number, keeps the default (a file from
// before the settings plays windowed, at full volume, with flashing as it always was); a stored
// language always wins over the device's. A volume is brought to a step within 0 to 100,
// reduce_flashing to 0 or 1.
void script_cargar_datos(GameState& g, rt::IniStore& ini, const rt::Device& device);

// Writes every row of kSavedGlobals to data.ini, in order, and closes it.
void script_guardar_datos(const GameState& g, rt::IniStore& ini);

}  // namespace updraft
