// The plane selection screen room_seleccion_avion: the controller obj_seleccion_avion, twelve
// plane panels and four upgrade displays, each opened by a coin threshold 200 coins apart, and
// the under-construction panel. Choosing an open plane sets avion and plays an explosion; when it
// ends the whole scene freezes under the tap-to-start overlay.
#pragma once

#include "planes/roster.h"

namespace updraft::rt {
class KindRegistry;
}  // namespace updraft::rt

namespace updraft {

namespace seleccion_avion_panel {
// A plane panel: its plane, craft sprite, threshold and skill icon, the craft's bank frame and
// the direction it sweeps in (0 up, 1 down), and the pulse direction.
enum Field { avion, sprite, monedas, powerup, img_ind, control_index, control };
}  // namespace seleccion_avion_panel

namespace seleccion_avion_mejora {
enum Field { monedas, powerup };  // an upgrade display: its threshold and its icon
}  // namespace seleccion_avion_mejora

// The panels show the planes' crafts from `roster`, which outlives the kinds.
void register_plane_select_kinds(rt::KindRegistry& kinds, const planes::Roster& roster);

}  // namespace updraft
