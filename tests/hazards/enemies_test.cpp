// Enemy craft and lightning: when they start, how they fly and fire, and what they leave.
#include <gtest/gtest.h>

#include "hazards/fields.h"
#include "level/level_run.h"

namespace updraft::testing {
namespace {

// Frame 1: L is 364, so obj_enemigo_01's trigger L + 850 lies at 1214.
TEST(Enemies, FirstEnemyStartsBelowEightHundredFiftyAheadAndNeverOnABossLevel) {
  // The limit is strict: 1213 starts, while 1214, exactly on it, does not. On level 5, 1500 is out
  // of reach in frame 1 anyway, so the longer run below carries the boss rule.
  struct Case {
    double x, nivel;
    bool started_in_frame_1;
  } cases[] = {{1213, 1, true}, {1214, 1, false}, {1500, 5, false}};
  for (const auto& c : cases) {
    LevelRun run("place obj_enemigo_01 " + std::to_string(c.x) + " 100\n", {}, c.nivel);
    run.step();
    rt::Entity& e = *run.first("obj_enemigo_01");
    EXPECT_EQ(e[enemigo::control], c.started_in_frame_1 ? 1 : 0) << c.x;
    EXPECT_EQ(e.speed(), c.started_in_frame_1 ? 1 : 0) << c.x;
    // The timer still holds its full 60 after the starting frame, so the shot comes 60 frames
    // later.
    EXPECT_EQ(e.timers[0], c.started_in_frame_1 ? 60 : 0) << c.x;
  }
  // On another level L + 850 passes 1500 once L is above 650. At 4 px a frame from 364 that is
  // frame 73, so 300 frames leave ample time for a wrong start to show.
  LevelRun boss("place obj_enemigo_01 1500 100\n", {}, 5);
  boss.frames(300);
  EXPECT_EQ((*boss.first("obj_enemigo_01"))[enemigo::control], 0);
}

TEST(Enemies, FirstEnemyFliesItsFixedCourseFiresAndDropsBehindTheScreen) {
  LevelRun run("place obj_enemigo_01 1200 100\n");
  run.step();
  // 1200 lies below the trigger at 1214, so the course is already set when it is read here, after
  // the first step.
  const double course = run.first("obj_enemigo_01")->direction();
  run.frames(60);  // the first shot comes one second after the start
  EXPECT_EQ(run.count("obj_boss_disparo_toward"), 1);
  EXPECT_EQ(run.first("obj_enemigo_01")->direction(), course);
  // The cap turns an enemy that never leaves into a failed count instead of an endless loop.
  int frames = 0;
  while (run.count("obj_enemigo_01") == 1 && frames++ < 1000) run.step();
  EXPECT_EQ(run.count("obj_explosion_powerups"), 1);
  EXPECT_LT(run.first("obj_explosion_powerups")->x, run.L() - 150 + 1);
}

TEST(Enemies, ShotsCountDownTheirLivesAndTheLastOneFallsAtTheNextUpdate) {
  struct Case {
    const char* kind;
    double lives;
  } cases[] = {{"obj_enemigo_01", 5}, {"obj_enemigo_02", 10}};
  for (const auto& c : cases) {
    LevelRun run("place " + std::string(c.kind) + " 800 240\n", {{"monedas", 3000}});
    run.state().disparo_veloz = 1;  // a volley every frame
    run.press_scene(300, 240);
    rt::Entity* e = run.first(c.kind);
    EXPECT_EQ((*e)[enemigo::vida], c.lives);
    double lowest = c.lives;
    while (run.count(c.kind) == 1 && run.frame() < 300) {
      // Looked up anew in each pass, since a step may remove the enemy. Being read before the
      // step, the last value kept is the one it took into its final update.
      lowest = (*run.first(c.kind))[enemigo::vida];
      run.step();
    }
    EXPECT_LT(lowest, 0) << c.kind;  // it went only once below 0, at the update after
    EXPECT_EQ(run.count("obj_explosion_powerups"), 1) << c.kind;
  }
}

TEST(Enemies, RammingEnemyCostsALifeAndMakesItsDrop) {
  // With the same 600 monedas, the craft that the bolt passes in the last test keeps vida 1, so 0
  // here means a life was lost.
  LevelRun run("place obj_enemigo_01 404 240\n", {{"monedas", 600}});
  run.step();
  EXPECT_EQ(run.vida(), 0);
  EXPECT_EQ(run.count("obj_enemigo_01"), 0);
  EXPECT_EQ(run.count("obj_explosion"), 1);
  EXPECT_EQ(run.count("obj_explosion_powerups"), 1);
}

TEST(Enemies, SecondEnemyHoldsSixHundredAheadSweepsAndFiresOneSecondLater) {
  LevelRun run("place obj_enemigo_02 1000 240\n");
  const double sweep = run.first("obj_enemigo_02")->vspeed();
  EXPECT_EQ(std::fabs(sweep), 2);
  EXPECT_EQ(run.first("obj_enemigo_02")->xscale, -1);
  int held_at = 0;
  for (int i = 0; i < 200 && held_at == 0; ++i) {
    run.step();
    // A held_at of 0 means not held yet, since the frame is read only after a step.
    if ((*run.first("obj_enemigo_02"))[enemigo::control] == 1) held_at = run.frame();
  }
  ASSERT_GT(held_at, 0);
  EXPECT_EQ(run.first("obj_enemigo_02")->x, run.L() + 600);
  // No shot after 59 frames and one after the 60th pin the delay to the exact frame.
  run.frames(59);
  EXPECT_EQ(run.count("obj_boss_disparo_toward"), 0);
  run.step();
  EXPECT_EQ(run.count("obj_boss_disparo_toward"), 1);
  // Held: it rides with the camera, 40 px below the top of the screen.
  run.frames(100);
  rt::Entity& e = *run.first("obj_enemigo_02");
  EXPECT_EQ(e.x, run.L() + 600 + e.hspeed());
  // The band of 25 to 465 is widened by one 2 px step of the sweep: 467 passes, 468 would not.
  EXPECT_GE(e.y, 25 - 2);
  EXPECT_LE(e.y, 465 + 2);
}

TEST(Lightning, WarningHoldsTwoSecondsThenTheBoltStrikesAlongItsRow) {
  LevelRun run("place obj_advertencia_rayo 1500 333\n");
  int held_at = 0;
  while (held_at == 0 && run.frame() < 300) {
    run.step();
    if ((*run.first("obj_advertencia_rayo"))[advertencia_rayo::pos] == 1) held_at = run.frame();
  }
  EXPECT_EQ(run.first("obj_advertencia_rayo")->x, run.L() + 575);
  run.frames(119);
  ASSERT_EQ(run.count("obj_advertencia_rayo"), 1);
  // Read before the next step, which removes the warning, because the bolt's place is measured
  // from it.
  const double last_x = run.first("obj_advertencia_rayo")->x;
  run.step();
  EXPECT_EQ(run.count("obj_advertencia_rayo"), 0);
  // Comparing with a list of one frame demands that the sound plays once, in the frame the bolt
  // appears.
  EXPECT_EQ(run.sound_frames("sound_rayo"), (std::vector<int>{run.frame()}));
  ASSERT_EQ(run.count("obj_rayo"), 1);
  rt::Entity& bolt = *run.first("obj_rayo");
  EXPECT_EQ(bolt.y, 333);
  EXPECT_EQ(bolt.x, last_x - 50);  // it starts there; this frame's motion takes it 50 down
  EXPECT_EQ(bolt.hspeed(), -50);
}

TEST(Lightning, BoltPassesTheInvisibleCraftAndStrikesTheVisibleOne) {
  for (double ojo : {0.0, 1.0}) {
    LevelRun run("place obj_rayo 900 240\n", {{"monedas", 600}});
    run.state().skill_ojo = ojo;
    // At 50 px a frame, 20 frames carry the bolt from 900 to -100, well behind the craft, so an
    // invisible craft has really been passed.
    for (int i = 0; i < 20 && run.count("obj_rayo") == 1; ++i) run.step();
    EXPECT_EQ(run.vida(), ojo == 1 ? 1 : 0);
    EXPECT_EQ(run.count("obj_rayo"), ojo == 1 ? 1 : 0);
    if (ojo == 0) {
      // The rule's explosion at the bolt and the bolt's own, 30 px behind and 15 px aside.
      auto blasts = run.all("obj_explosion");
      ASSERT_EQ(blasts.size(), 2u);
      EXPECT_EQ(blasts[1]->x, blasts[0]->x - 30);
      EXPECT_EQ(blasts[1]->y, blasts[0]->y + 15);
    }
  }
}

}  // namespace
}  // namespace updraft::testing
