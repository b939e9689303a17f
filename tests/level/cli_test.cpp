// Whole levels through the headless command line, as a player's session would run them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "level/level_run.h"
#include "support/run_cli.h"

namespace updraft::testing {
namespace {

// How many times the run opened this scene.
long opened(const nlohmann::json& report, const std::string& scene) {
  const std::vector<std::string> scenes = scenes_opened(report);
  return std::count(scenes.begin(), scenes.end(), scene);
}

// A course and its committed finger script (tools/plan_flight.cpp writes them), flown with plane 1
// and no coins, so with no extra life: one hit fails the level.
struct CourseFlight {
  int nivel;
  int coins;  // the coins the flight gathers (its script changes with the course)
};

class CourseFlights : public ::testing::TestWithParam<CourseFlight> {};

TEST_P(CourseFlights, TheScriptedFlightCompletesTheCourseAndGathersItsCoins) {
  char level[8];
  std::snprintf(level, sizeof level, "%03d", GetParam().nivel);
  nlohmann::json report = run_cli_report(std::string("--scene room_nivel_") + level +
                                         " --set nivel=" + std::to_string(GetParam().nivel) +
                                         " --set monedas=0 --set avion=1 --frames 4000 --input " +
                                         fixture(std::string("fly_nivel_") + level + ".input"));
  ASSERT_TRUE(report.is_object());
  EXPECT_EQ(report["scene"], "room_nivel_completado");
  EXPECT_EQ(opened(report, "room_nivel_NO_completado"), 0) << report["scene_changes"];
  EXPECT_EQ(report["globals"]["monedas"], GetParam().coins);
}

// The hand-made courses, then a sample of generated ones across the difficulty range.
INSTANTIATE_TEST_SUITE_P(All, CourseFlights,
                         ::testing::Values(CourseFlight{1, 64}, CourseFlight{2, 71},
                                           CourseFlight{3, 64}, CourseFlight{4, 64},
                                           CourseFlight{6, 63}, CourseFlight{7, 40},
                                           CourseFlight{23, 36}, CourseFlight{48, 61},
                                           CourseFlight{77, 37}, CourseFlight{99, 63},
                                           CourseFlight{108, 57}, CourseFlight{129, 96}),
                         [](const ::testing::TestParamInfo<CourseFlight>& info) {
                           return "nivel_" + std::to_string(info.param.nivel);
                         });

TEST(LevelCli, CrashingIntoRocksWithNoCoinsFailsTheLevel) {
  nlohmann::json report =
      run_cli_report("--level " + fixture("room_test_muro.scene") + " --set nivel=1 --frames 400" +
                     " --input " + fixture("hold_still.input"));
  ASSERT_TRUE(report.is_object());
  EXPECT_EQ(report["scene"], "room_nivel_NO_completado");
  EXPECT_EQ(opened(report, "room_nivel_completado"), 0) << report["scene_changes"];
}

}  // namespace
}  // namespace updraft::testing
