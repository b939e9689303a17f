#pragma once

#include <string>

namespace updraft::rt {
class SceneRegistry;
}  // namespace updraft::rt

namespace updraft {

// The level scenes room_nivel_001 to room_nivel_100 and room_nivel_108 to room_nivel_130, each
// from its layout file under assets/levels. Throws, naming the file, when a level has none.
void register_level_scenes(rt::SceneRegistry& scenes, const std::string& asset_dir);

// "room_nivel_" and the level number in three digits.
std::string level_scene_name(int level);

}  // namespace updraft
