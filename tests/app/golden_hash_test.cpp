// The state hash of fixed runs, committed: any change to what the simulation does shows here,
// so a change that means to alter the game updates these numbers in the same commit, where
// review sees them, and a change that does not mean to alter it fails. The hash is the same on
// every host: the simulation's maths are its own (see docs/ARCHITECTURE.md, "Determinism").
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/headless.h"

namespace updraft {
namespace {

struct GoldenRun {
  const char* name;
  const char* first_scene;
  std::vector<std::pair<std::string, double>> sets;
  const char* input;  // under the fixture folder
  uint64_t seed;
  uint64_t frames;
  uint64_t hash;
};

void PrintTo(const GoldenRun& run, std::ostream* out) {
  *out << run.name;
}

std::string hex(uint64_t v) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "0x%016" PRIx64, v);
  return buf;
}

class GoldenHash : public ::testing::TestWithParam<GoldenRun> {};

TEST_P(GoldenHash, FixedSeedAndScriptGiveTheCommittedStateHash) {
  const GoldenRun& run = GetParam();
  HeadlessConfig config;
  config.game.seed = run.seed;
  config.game.first_scene = run.first_scene;
  config.sets = run.sets;
  HeadlessSession session(config);
  const InputScript script = InputScript::load(std::string(UPDRAFT_FIXTURE_DIR) + "/" + run.input);
  session.run(run.frames, &script);
  EXPECT_EQ(hex(session.world().state_hash()), hex(run.hash))
      << "after " << session.world().frame() << " frames in " << session.world().scene_name();
}

INSTANTIATE_TEST_SUITE_P(
    Runs, GoldenHash,
    ::testing::Values(
        // Level 1 flown to its end by its planned script, with plane 1 and no coins.
        GoldenRun{"level_one_flown",
                  "room_nivel_001",
                  {{"nivel", 1}, {"avion", 1}, {"monedas", 0}},
                  "levels/flights/nivel_001_seed_1.input",
                  1,
                  4000,
                  0x0299b9e7f2ae755b},
        // A fresh start from the menu through both selection screens into level 1.
        GoldenRun{
            "first_play", "room_menu", {}, "screens/first_play.input", 7, 400, 0x9f3ad39cf3791485}),
    [](const ::testing::TestParamInfo<GoldenRun>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace updraft
