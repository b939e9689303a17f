#include "level/scenes.h"

#include "runtime/scene.h"

namespace updraft {

void register_level_scenes(rt::SceneRegistry& scenes, const std::string& asset_dir) {
  scenes.add_folder(asset_dir + "/levels");
}

}  // namespace updraft
