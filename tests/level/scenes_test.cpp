// The level scenes: every one is a file, no other level has one, courses end at a finish marker
// across the band, and a level without its file stops the start.
#include "level/scenes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "level/level_run.h"
#include "state/levels.h"

namespace updraft::testing {
namespace {

TEST(LevelScenes, EveryLevelHasAControllerAndEveryCourseAFinishAcrossTheBand) {
  LevelRun run("");
  auto& scenes = run.session().game().scenes();
  const auto& kinds = run.session().game().kinds();
  for (int n = 0; n <= kLevelSeries.back().last + 1; ++n) {
    const std::string name = level_scene_name(n);
    if (!has_level_scene(n)) {
      EXPECT_FALSE(scenes.has(name)) << name;
      continue;
    }
    ASSERT_TRUE(scenes.has(name)) << name;
    const rt::SceneDef& def = scenes.get(name, kinds, run.session().game().sprites());
    EXPECT_GT(def.width, rt::kScreenWidth) << name;
    int controllers = 0, markers = 0;
    for (const auto& p : def.placements) {
      controllers += p.kind == "obj_nivel";
      EXPECT_NE(p.kind, "obj_jugador") << name;
      if (p.kind == "obj_meta") {
        ++markers;
        EXPECT_EQ(p.y, 240) << name;  // the 480 px marker covers y 0 to 480
        EXPECT_EQ(p.yscale, 1) << name;
      }
    }
    EXPECT_EQ(controllers, 1) << name;
    if (!is_boss_level(n)) {
      EXPECT_EQ(markers, 1) << name;
    }
  }
}

TEST(LevelScenes, ALevelWithoutItsFileIsAnErrorNamingIt) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "updraft_levels_missing";
  fs::remove_all(dir);
  fs::create_directories(dir / "levels");
  for (const int n : levels_with_scenes()) {
    if (n == 57) continue;
    std::ofstream(dir / "levels" / (level_scene_name(n) + ".scene"))
        << "width 800\nplace obj_nivel 0 0\n";
  }
  rt::SceneRegistry scenes;
  try {
    register_level_scenes(scenes, dir.string());
    ADD_FAILURE() << "a missing level file was accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("room_nivel_057.scene"), std::string::npos) << e.what();
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace updraft::testing
