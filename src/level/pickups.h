// Coins and pickup boxes: the coin obj_monedas, the skill box obj_caja, the crate
// obj_caja_powerups that must be shot open, and the drop explosion obj_explosion_powerups.
#pragma once

#include "planes/roster.h"
#include "runtime/kind.h"
#include "runtime/world.h"

namespace updraft {

namespace monedas {
enum Field : int { control, recoger };  // pulse direction (1 shrinking); 1 once drawn to the craft
}
namespace caja {
enum Field : int { control, recoger };
}
namespace caja_powerups {
enum Field : int { control, vida };  // vida: hit points, 2 at creation; breaks below 0
}
namespace explosion_powerups {
enum Field : int { rr };  // the drop roll, 0 to 100
}

// What a drop explosion leaves for its roll.
enum class Drop { Coin, Box, Nothing };
// Rolls below 65 leave a coin; the others a box, or a coin while a box is already waiting, or
// nothing while a skill object is active.
Drop drop_for_roll(int rr, bool box_exists, bool skill_object_exists);

// The pulse of coins, boxes and crates: the scales step between 1 and 0.95 by 0.005 a frame.
void pulse(rt::Entity& e, int control_field);

void register_pickup_kinds(rt::KindRegistry& kinds, const planes::Roster& roster);

}  // namespace updraft
