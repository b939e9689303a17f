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

// The README's example: a committed flight through the command line, under the seed it was
// planned for (tests/level/flights_test.cpp replays every flight in-process).
TEST(LevelCli, TheCommittedFlightOfLevelOneCompletesItThroughTheCommandLine) {
  nlohmann::json report = run_cli_report(
      "--scene room_nivel_001 --set nivel=1 --set monedas=0 --set avion=1 --frames 2000 --seed 2"
      " --input " +
      fixture("flights/nivel_001_seed_2.input"));
  ASSERT_TRUE(report.is_object());
  EXPECT_EQ(report["scene"], "room_nivel_completado");
  EXPECT_EQ(opened(report, "room_nivel_NO_completado"), 0) << report["scene_changes"];
  EXPECT_GT(report["globals"]["monedas"], 0);
}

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
