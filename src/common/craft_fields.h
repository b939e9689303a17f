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
  guia,    // 1 while the keys or a pad steer, through the finger they move (level/pilot.h)
  guia_x,  // that finger on the screen
  guia_y,
  kFieldCount
};

inline constexpr const char* kFieldNames[] = {"vida",      "velocidad_disparo",
                                              "energia",   "nivel_completado",
                                              "velocidad", "vlc",
                                              "xx",        "yy",
                                              "guia",      "guia_x",
                                              "guia_y"};

}  // namespace updraft::jugador
