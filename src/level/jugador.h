// The player's craft, obj_jugador: its own fields, shared with every kind that reads them, and
// the rules of its start that tests and screens read.
#pragma once

#include "runtime/kind.h"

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

namespace updraft {

// Lives and fire rate that the coin total earns at the craft's creation.
struct CraftStart {
  double vida = 0;
  double velocidad_disparo = 0;
};
CraftStart craft_start(double monedas);

// Firing energy gained per frame: a full refill during rapid fire, else by the fire-rate upgrade.
double energy_gain(double disparo_veloz, double velocidad_disparo);

void register_jugador_kind(rt::KindRegistry& kinds);

}  // namespace updraft
