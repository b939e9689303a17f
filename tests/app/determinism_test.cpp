// A run is repeatable to the bit: the same seed and input script give the same state hash.
#include <gtest/gtest.h>

#include "app/headless.h"

namespace updraft {
namespace {

uint64_t run_course(uint64_t seed) {
  HeadlessConfig config;
  config.game.seed = seed;
  config.game.level_file = std::string(UPDRAFT_FIXTURE_DIR) + "/app/busy_course.scene";
  config.sets = {{"nivel", 3}, {"avion", 9}, {"monedas", 700}};
  HeadlessSession session(config);
  const InputScript script = InputScript::load(std::string(UPDRAFT_FIXTURE_DIR) + "/app/weave.txt");
  session.run(480, &script);
  return session.world().state_hash();
}

TEST(Determinism, SameSeedAndScriptGiveTheSameStateHash) {
  const uint64_t first = run_course(11);
  EXPECT_EQ(first, run_course(11));
  // The hash covers the random draws: another seed sends the explosions and drops elsewhere.
  EXPECT_NE(first, run_course(12));
}

}  // namespace
}  // namespace updraft
