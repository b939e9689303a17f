// The 123 level scenes: every one exists, courses end at a finish marker across the band, and a
// generated course is the same on every run.
#include <gtest/gtest.h>

#include "level/course_gen.h"
#include "level/level_run.h"

namespace updraft::testing {
namespace {

TEST(LevelScenes, EveryLevelHasAControllerAndEveryCourseAFinishAcrossTheBand) {
  LevelRun run("");
  auto& scenes = run.session().game().scenes();
  const auto& kinds = run.session().game().kinds();
  int levels = 0;
  for (int n = 1; n <= 130; ++n) {
    const std::string name = level_scene_name(n);
    if (n > 100 && n < 108) {
      EXPECT_FALSE(scenes.has(name)) << name;
      continue;
    }
    ASSERT_TRUE(scenes.has(name)) << name;
    ++levels;
    const rt::SceneDef& def = scenes.get(name, kinds);
    EXPECT_GT(def.width, 480) << name;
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
  EXPECT_EQ(levels, 123);
}

TEST(LevelScenes, GeneratedCoursesRepeatAndGrowHarder) {
  const rt::SceneDef a = generate_course(42), b = generate_course(42);
  ASSERT_EQ(a.placements.size(), b.placements.size());
  for (size_t i = 0; i < a.placements.size(); ++i) {
    EXPECT_EQ(a.placements[i].kind, b.placements[i].kind);
    EXPECT_EQ(a.placements[i].x, b.placements[i].x);
    EXPECT_EQ(a.placements[i].y, b.placements[i].y);
  }
  EXPECT_LT(generate_course(7).width, generate_course(90).width);
}

}  // namespace
}  // namespace updraft::testing
