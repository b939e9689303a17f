// The play-time clock obj_tiempo: once a second it advances tiempo_min:tiempo_sec, reports the
// minute milestones to analytics and saves the game state; it draws the time in the screen's
// bottom-left corner; Space (a developer key) sets the time back to 0:00.
//
// The clock is persistent: the one made by the common keys lives on across scene changes, so
// scene changes never restart its one-second count. The plane selection screen's freeze
// deactivates it; the overlay's common keys then make a new one.
#pragma once

#include <optional>
#include <string>

namespace updraft::rt {
class KindRegistry;
}  // namespace updraft::rt

namespace updraft {

inline constexpr const char* kTiempoKind = "obj_tiempo";

// The analytics text for a minute count that has just been reached, or nothing: every minute
// to 9, every 5th to 95, every 10th to 490 ("MINUTOS JUGADOS = 0015"), and every minute from 500.
std::optional<std::string> texto_minutos_jugados(double minutes);

// The time as shown: minutes as a plain number, a colon, two-digit seconds ("0:05", "125:07").
std::string texto_tiempo(double minutes, double seconds);

void register_tiempo_kind(rt::KindRegistry& kinds);

}  // namespace updraft
