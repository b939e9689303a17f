// The level select screen room_seleccion_nivel: a tall field of level tiles
// obj_seleccion_nivel_001 to _150 over which the controller obj_seleccion_nivel scrolls the camera
// by dragging. Tiles up to stage can be chosen; a choice sets nivel and becomes an explosion,
// after which plane selection opens. A touch that moved the camera chooses nothing.
#pragma once

namespace updraft::rt {
class KindRegistry;
}  // namespace updraft::rt

namespace updraft {

inline constexpr int kLevelTiles = 150;

namespace seleccion_nivel {
enum Field { ys, ye, cc };  // the controller's drag: last and current finger y, touched yet
}  // namespace seleccion_nivel

namespace seleccion_nivel_tile {
enum Field { numero, coory, control };  // level, camera top at the touch's start, pulse direction
}  // namespace seleccion_nivel_tile

// The camera's resting and hard ranges of its top edge.
inline constexpr double kCameraRestMin = 0, kCameraRestMax = 1800;
inline constexpr double kCameraHardMin = -20, kCameraHardMax = 1820;

// The camera's top edge when the screen opens: 85 px further down for each of 10, 15, ..., 195
// that stage exceeds, so that the next level to play is in view.
double camara_inicial(double stage);

// One frame of the camera's limits: outside the resting range it creeps back 1 px, and it never
// goes past the hard range.
double limitar_camara(double top);

// The level of a tile kind's name ("obj_seleccion_nivel_042" is 42); 0 for any other name.
int numero_de_casilla(const char* kind_name);

void register_level_select_kinds(rt::KindRegistry& kinds);

}  // namespace updraft
