// Whole levels through the headless command line, as a player's session would run them.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "level/level_run.h"

namespace updraft::testing {
namespace {

std::string run_cli(const std::string& args) {
  const std::string cmd = std::string(UPDRAFT_BINARY) + " --headless " + args;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
  if (!pipe) return "";
  std::string out;
  std::array<char, 4096> buf;
  while (size_t n = fread(buf.data(), 1, buf.size(), pipe.get())) out.append(buf.data(), n);
  return out;
}

// The number that follows "key": in the report (a flat search suits these unique keys).
double number_after(const std::string& json, const std::string& key) {
  const size_t at = json.find("\"" + key + "\":");
  if (at == std::string::npos) return -1;
  return std::stod(json.substr(at + key.size() + 3));
}

TEST(LevelCli, FlyingTheFirstCourseCompletesItAndKeepsTheCoins) {
  const std::string out = run_cli("--scene room_nivel_001 --set nivel=1 --frames 2000 --input " +
                                  fixture("fly_nivel_001.input"));
  EXPECT_NE(out.find("\"scene\":\"room_nivel_completado\""), std::string::npos) << out;
  // The coins along the planned lanes (the planner's script changes with the course).
  EXPECT_EQ(number_after(out, "monedas"), 65) << out;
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
