/*
 * Gives the scene registry the levels folder together with a layout check, then confirms that each
 * level listed as having a scene is registered under its name. A bad layout or an absent scene
 * ends in an exception.
 */
#include "level/scenes.h"

#include <cstdio>
#include <stdexcept>

#include "runtime/load_error.h"
#include "runtime/scene.h"
#include "runtime/screen.h"
#include "state/levels.h"

namespace updraft {

std::string level_scene_name(int level) {
  char buf[32];
  // Level 7 gives room_nivel_007. The padding is a minimum, so a longer number keeps all its
  // digits, and 32 bytes hold the prefix with any int.
  std::snprintf(buf, sizeof buf, "room_nivel_%03d", level);
  return buf;
}

void check_level_layout(const rt::SceneDef& def, const std::string& file) {
  if (def.width <= rt::kScreenWidth) {
    throw rt::LoadError(file, 0,
                        "a level must be wider than " + std::to_string(rt::kScreenWidth) + " px");
  }
  // Doubles as the "found" flag: 0 means no controller yet, so placements must carry line numbers
  // above 0.
  std::int64_t controller_line = 0;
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
  const std::string folder = asset_dir + "/levels";
  scenes.add_folder(folder, check_level_layout);
  // Every course and boss fight is a file (tools/gen_courses.py writes the courses); a missing
  // one is a broken install, better found at start-up than when a player reaches that level.
  auto require = [&](int level) {
    // Runs after add_folder, because the lookup needs the folder's scenes to be registered.
    const std::string name = level_scene_name(level);
    if (!scenes.has(name)) {
      throw std::runtime_error(folder + "/" + name + ".scene: missing: every level needs its file");
    }
  };
  for (const int level : levels_with_scenes()) require(level);
}

}  // namespace updraft
