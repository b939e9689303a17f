// The own fields of the player's craft, obj_jugador, for every kind that reads or hits it.
#pragma once

namespace updraft::jugador {

enum Field : int {
  vida,               // extra lives; the craft is destroyed once it drops below 0
  velocidad_disparo,  // 1 when the coin total earns faster firing
  energia,            // firing energy; a volley fires only at exactly 100
  nivel_completado,   // 1 once the craft has touched the finish marker
  velocidad,          // speed toward the finger this frame
  vlc,                // distance to the follow point
  xx,
  yy,
  kFieldCount
};

inline constexpr const char* kFieldNames[] = {
    "vida", "velocidad_disparo", "energia", "nivel_completado", "velocidad", "vlc", "xx", "yy"};

}  // namespace updraft::jugador
