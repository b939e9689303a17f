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

// Whether a host draws must not change the game: draw handlers run either way, and only what
// would be drawn is left out. Played through the menus into a course, and on a busy course.
TEST(Determinism, ARunDrawnForNobodyGoesAsADrawnOne) {
  const std::string fixtures = UPDRAFT_FIXTURE_DIR;
  const struct {
    const char* level_file;
    const char* script;
    uint64_t frames;
  } runs[] = {
      {"", "/screens/first_play.input", 400},
      {"/app/busy_course.scene", "/app/weave.txt", 480},
  };
  for (const auto& run : runs) {
    HeadlessConfig config;
    if (*run.level_file) config.game.level_file = fixtures + run.level_file;
    config.sets = {{"nivel", 3}, {"avion", 9}};
    HeadlessSession drawn(config), undrawn(config);
    undrawn.world().set_drawing(false);
    const InputScript script = InputScript::load(fixtures + run.script);
    size_t drawn_cmds = 0;
    for (uint64_t f = 1; f <= run.frames; ++f) {
      rt::Input in = drawn.input();
      script.apply(f, in);
      drawn.step(in);
      undrawn.step(in);
      ASSERT_EQ(drawn.world().state_hash(), undrawn.world().state_hash())
          << run.script << " frame " << f;
      drawn_cmds += drawn.world().draw_list().cmds.size();
      ASSERT_TRUE(undrawn.world().draw_list().cmds.empty());
      ASSERT_TRUE(undrawn.world().draw_list().discs.empty());
    }
    EXPECT_GT(drawn_cmds, 0u);
  }
}

}  // namespace
}  // namespace updraft
