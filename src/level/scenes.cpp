#include "level/scenes.h"

#include <cstdio>
#include <stdexcept>

#include "runtime/scene.h"

namespace updraft {

std::string level_scene_name(int level) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "room_nivel_%03d", level);
  return buf;
}

void register_level_scenes(rt::SceneRegistry& scenes, const std::string& asset_dir) {
  const std::string folder = asset_dir + "/levels";
  scenes.add_folder(folder);
  // Every course and boss fight is a file (tools/gen_courses.py writes the courses); a missing
  // one is a broken install, better found at start-up than when a player reaches that level.
  auto require = [&](int level) {
    const std::string name = level_scene_name(level);
    if (!scenes.has(name)) {
      throw std::runtime_error(folder + "/" + name + ".scene: missing: every level needs its file");
    }
  };
  for (int level = 1; level <= 100; ++level) require(level);
  for (int level = 108; level <= 130; ++level) require(level);
}

}  // namespace updraft
