// The level result screens: the controllers obj_nivel_completado and obj_nivel_NO_completado,
// which report the result, count toward an interstitial, update progress and save once when they
// are made, and the result buttons Next Level, Repeat and Home.
#pragma once

#include <string>

namespace updraft::rt {
class KindRegistry;
}  // namespace updraft::rt

namespace updraft {

// The analytics text of a result: the prefix and the level in at least three digits
// ("NIVEL COMPLETADO = 007"); "" when no level was played (nivel 0 or less).
std::string texto_resultado(const std::string& prefix, double nivel);

void register_result_kinds(rt::KindRegistry& kinds);

}  // namespace updraft
