#include "level/scenes.h"

#include "level/course_gen.h"
#include "runtime/scene.h"
#include "state/context.h"

namespace updraft {

void register_level_scenes(rt::SceneRegistry& scenes, const std::string& asset_dir) {
  // Layout files come first; a level without one gets a generated scene.
  scenes.add_folder(asset_dir + "/levels");
  auto add_missing = [&](int level) {
    const std::string name = level_scene_name(level);
    if (scenes.has(name)) return;
    if (is_boss_level(level)) {
      scenes.add_factory(name, [level] { return boss_placeholder(level); });
    } else {
      scenes.add_factory(name, [level] { return generate_course(level); });
    }
  };
  for (int level = 1; level <= 100; ++level) add_missing(level);
  for (int level = 108; level <= 130; ++level) add_missing(level);
}

}  // namespace updraft
