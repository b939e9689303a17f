// Whole levels through the headless command line, as a player's session would run them.
#include <gtest/gtest.h>

#include <string>

#include "level/level_run.h"
#include "support/run_cli.h"

namespace updraft::testing {
namespace {

// The number that follows "key": in the report (a flat search suits these unique keys).
double number_after(const std::string& json, const std::string& key) {
  const size_t at = json.find("\"" + key + "\":");
  if (at == std::string::npos) return -1;
  return std::stod(json.substr(at + key.size() + 3));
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
  const std::string out = run_cli(std::string("--scene room_nivel_") + level +
                                  " --set nivel=" + std::to_string(GetParam().nivel) +
                                  " --set monedas=0 --set avion=1 --frames 4000 --input " +
                                  fixture(std::string("fly_nivel_") + level + ".input"));
  EXPECT_NE(out.find("\"scene\":\"room_nivel_completado\""), std::string::npos) << out;
  EXPECT_EQ(out.find("room_nivel_NO_completado"), std::string::npos) << out;
  EXPECT_EQ(number_after(out, "monedas"), GetParam().coins) << out;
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
  const std::string out =
      run_cli("--level " + fixture("room_test_muro.scene") + " --set nivel=1 --frames 400" +
              " --input " + fixture("hold_still.input"));
  EXPECT_NE(out.find("\"scene\":\"room_nivel_NO_completado\""), std::string::npos) << out;
  EXPECT_EQ(out.find("room_nivel_completado\""), std::string::npos) << out;
}

}  // namespace
}  // namespace updraft::testing
