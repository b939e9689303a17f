#pragma once

#include <string>

namespace updraft::rt {
class SceneRegistry;
struct SceneDef;
}  // namespace updraft::rt

namespace updraft {

// The scene of every level that has one (state/levels.h), each from its layout file under
// assets/levels. Throws, naming the file, when a level has none.
void register_level_scenes(rt::SceneRegistry& scenes, const std::string& asset_dir);

// What a level layout must be: wider than the screen (that is how the game tells a level
// scene), with exactly one level controller obj_nivel and no craft obj_jugador, which the
// controller creates itself. Throws LoadError (file, line, reason) for a layout that is not.
void check_level_layout(const rt::SceneDef& def, const std::string& file);

// "room_nivel_" and the level number in three digits.
std::string level_scene_name(int level);

}  // namespace updraft
