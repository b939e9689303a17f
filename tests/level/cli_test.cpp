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

// The README's example: a committed flight through the command line, under the seed it was
// planned for (tests/level/flights_test.cpp replays every flight in-process).
TEST(LevelCli, TheCommittedFlightOfLevelOneCompletesItThroughTheCommandLine) {
  const std::string out = run_cli(
      "--scene room_nivel_001 --set nivel=1 --set monedas=0 --set avion=1 --frames 2000 --seed 1"
      " --input " +
      fixture("flights/nivel_001_seed_1.input"));
  EXPECT_NE(out.find("\"scene\":\"room_nivel_completado\""), std::string::npos) << out;
  EXPECT_EQ(out.find("room_nivel_NO_completado"), std::string::npos) << out;
  EXPECT_GT(number_after(out, "monedas"), 0) << out;
}

TEST(LevelCli, CrashingIntoRocksWithNoCoinsFailsTheLevel) {
  const std::string out =
      run_cli("--level " + fixture("room_test_muro.scene") + " --set nivel=1 --frames 400" +
              " --input " + fixture("hold_still.input"));
  EXPECT_NE(out.find("\"scene\":\"room_nivel_NO_completado\""), std::string::npos) << out;
  EXPECT_EQ(out.find("room_nivel_completado\""), std::string::npos) << out;
}

}  // namespace
}  // namespace updraft::testing
