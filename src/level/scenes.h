#pragma once

#include <string>

namespace updraft::rt {
class SceneRegistry;
}  // namespace updraft::rt

namespace updraft {

// The level scenes room_nivel_001 to room_nivel_100 and room_nivel_108 to room_nivel_130: each
// from its layout file under assets/levels when it has one, otherwise a generated course.
void register_level_scenes(rt::SceneRegistry& scenes, const std::string& asset_dir);

}  // namespace updraft
