/*
 * Moves the lasting values and the settings between GameState and the ini store, and cleans up
 * what it reads. Loading and saving both walk kSavedGlobals, so a row added there is read and
 * written alike.
 */
#include "state/save.h"

#include <algorithm>
#include <cmath>

#include "runtime/real.h"

namespace updraft {

bool is_locale_code(std::string_view code) {
  if (code.empty() || code.size() > 35) return false;
  for (const char c : code) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

double volume_step(double volume) {
  // Halves round away from zero: 47 gives 4.7, then 5, then 50. The clamp then turns 130 into 100
  // and -20 into 0.
  const double step = std::round(volume / kVolumeStep) * kVolumeStep;
  return std::clamp(step, 0.0, kFullVolume);
}

double idioma_del_dispositivo(const std::string& code) {
  int index = 1;
  // The index counts from 1 in table order and is what the save file stores, so reordering the
  // codes would change the meaning of stored languages.
  for (const char* c : kLanguageCodes) {
    if (code == c) return index;
    ++index;
  }
  return 1;
}

void script_cargar_datos(GameState& g, rt::IniStore& ini, const rt::Device& device) {
  g.tiempo_min = 0;
  g.tiempo_sec = 0;
  g.monedas = 0;
  g.stage = 1;
  g.nivel = 0;
  g.avion = 1;
  g.language = 1;
  g.musica = 1;
  g.interstitial_VICTORIA = 0;
  g.interstitial_DERROTA = 0;
  g.fullscreen = 0;
  g.volume = kFullVolume;
  g.reduce_flashing = 0;
  // The device's language is only the default: a language stored in the file wins over it.
  g.language = idioma_del_dispositivo(device.language_code());

  ini.open(kSaveFileName);
  // Each member's present value is passed as the fallback, so the defaults must be set before this
  // loop.
  for (const auto& s : kSavedGlobals) g.*s.member = ini.read_real(s.section, s.key, g.*s.member);
  ini.close();
  g.volume = volume_step(g.volume);
  g.reduce_flashing = rt::truthy(g.reduce_flashing) ? 1 : 0;
}

void script_guardar_datos(const GameState& g, rt::IniStore& ini) {
  ini.open(kSaveFileName);
  for (const auto& s : kSavedGlobals) ini.write_real(s.section, s.key, g.*s.member);
  ini.close();
}

}  // namespace updraft
