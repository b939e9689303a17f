#include "level/scenes.h"

#include "level/course_gen.h"
#include "runtime/load_error.h"
#include "runtime/scene.h"
#include "state/context.h"

namespace updraft {

void check_level_layout(const rt::SceneDef& def, const std::string& file) {
  if (def.width <= 480) throw rt::LoadError(file, 0, "a level must be wider than 480 px");
  int controller_line = 0;
  for (const rt::Placement& p : def.placements) {
    if (p.kind == "obj_jugador") {
      throw rt::LoadError(file, p.line, "obj_jugador is not placed: obj_nivel creates the craft");
    }
    if (p.kind != "obj_nivel") continue;
    if (controller_line != 0) {
      throw rt::LoadError(file, p.line,
                          "a second obj_nivel (the first is on line " +
                              std::to_string(controller_line) + "): a level has exactly one");
    }
    controller_line = p.line;
  }
  if (controller_line == 0) throw rt::LoadError(file, 0, "no obj_nivel: a level has exactly one");
}

void register_level_scenes(rt::SceneRegistry& scenes, const std::string& asset_dir) {
  // Layout files come first; a level without one gets a generated scene.
  scenes.add_folder(asset_dir + "/levels", check_level_layout);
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
