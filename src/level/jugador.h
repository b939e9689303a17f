// The player's craft, obj_jugador, and the rules of its start that tests and screens read; its
// fields are in common/craft_fields.h, shared with every kind that reads them.
#pragma once

#include "common/craft_fields.h"
#include "planes/roster.h"
#include "runtime/kind.h"

namespace updraft {

// Lives and fire rate that the coin total earns at the craft's creation.
struct CraftStart {
  double vida = 0;
  double velocidad_disparo = 0;
};
CraftStart craft_start(double monedas);

// Firing energy gained per frame: a full refill during rapid fire, else by the fire-rate upgrade.
double energy_gain(double disparo_veloz, double velocidad_disparo);

void register_jugador_kind(rt::KindRegistry& kinds, const planes::Roster& roster);

}  // namespace updraft
