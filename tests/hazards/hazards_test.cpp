// Rocks, area bombs and webs: motion, the clearing skills' reach, the bomb's four hits and its
// pass-by, and the web's hold.
#include <gtest/gtest.h>

#include "hazards/fields.h"
#include "level/level_run.h"

namespace updraft::testing {
namespace {

// Frame 1: L is 364, so both skill flags reach up to x = 1163.
TEST(SkillFlags, ActOnTheirKindsWithinEightHundredPixelsOfTheLeftEdge) {
  struct Case {
    const char* kind;
    const char* flag;
    double x;
    int left;   // of the kind after frame 1
    int coins;  // made from it
  } cases[] = {
      {"obj_roca", "bombas_a_monedas", 1163, 0, 1},
      {"obj_roca", "bombas_a_monedas", 1164, 1, 0},
      {"obj_roca_movimiento", "bombas_a_monedas", 1163, 0, 1},
      {"obj_bomba_area", "bombas_a_monedas", 1167, 0, 1},  // it moves 4 before the test
      {"obj_roca_giratoria", "bombas_a_monedas", 1000, 1, 0},
      {"obj_roca_360", "bombas_a_monedas", 1000, 1, 0},
      {"obj_roca", "eliminar_bombas", 1163, 0, 0},
      {"obj_roca", "eliminar_bombas", 1164, 1, 0},
      {"obj_bomba_area", "eliminar_bombas", 1000, 0, 0},
      {"obj_roca_giratoria", "eliminar_bombas", 1000, 1, 0},
      {"obj_web", "eliminar_bombas", 1000, 1, 0},
  };
  for (const auto& c : cases) {
    LevelRun run("place " + std::string(c.kind) + " " + std::to_string(c.x) + " 100\n");
    (std::string(c.flag) == "eliminar_bombas" ? run.state().eliminar_bombas
                                              : run.state().bombas_a_monedas) = 1;
    run.step();
    EXPECT_EQ(run.count(c.kind), c.left) << c.kind << " " << c.flag << " " << c.x;
    EXPECT_EQ(run.count("obj_monedas"), c.coins) << c.kind << " " << c.flag << " " << c.x;
    // A rock or bomb that goes shows its explosion, whichever way it goes.
    EXPECT_EQ(run.count("obj_explosion"), c.left == 0 ? 1 : 0) << c.kind << " " << c.flag;
  }
}

TEST(Rocks, BouncingRocksTurnBackAtTheSidesAndJitterWhenPlacedOutside) {
  struct Case {
    const char* kind;
    double y;
    std::vector<double> vspeeds;  // after each of three frames
  } cases[] = {
      {"obj_roca_movimiento", 240, {2, 2, 2}},
      {"obj_roca_movimiento", 459, {2, -2, -2}},  // 459, 461: turns back once beyond 460
      {"obj_roca_movimiento", 470, {-2, 2, -2}},  // outside the band: turns every frame
      {"obj_roca_360_vertical", 449, {2, -2, -2}},
      {"obj_roca_360_vertical", -5, {-2, 2, -2}},
  };
  for (const auto& c : cases) {
    LevelRun run("place " + std::string(c.kind) + " 2000 " + std::to_string(c.y) + "\n");
    std::vector<double> seen;
    for (int i = 0; i < 3; ++i) {
      run.step();
      seen.push_back(run.first(c.kind)->vspeed());
    }
    EXPECT_EQ(seen, c.vspeeds) << c.kind << " at y " << c.y;
  }
}

TEST(AreaBomb, FourHitsDestroyItAndEachFlashesForOneFrame) {
  LevelRun run("place obj_bomba_area 1500 240\n");
  run.press_scene(300, 240);
  std::vector<double> lives = {3};
  int flashes = 0;
  while (run.count("obj_bomba_area") == 1 && run.frame() < 200) {
    run.step();
    rt::Entity* bomb = run.first("obj_bomba_area");
    if (!bomb) break;
    if (bomb->frame == 1) {
      ++flashes;
      EXPECT_NE((*bomb)[bomba_area::vida], lives.back());
    }
    if ((*bomb)[bomba_area::vida] != lives.back()) lives.push_back((*bomb)[bomba_area::vida]);
  }
  EXPECT_EQ(lives, (std::vector<double>{3, 2, 1, 0, -1}));
  EXPECT_EQ(flashes, 4);
  EXPECT_EQ(run.vida(), 0);
}

TEST(AreaBomb, RestsUntilNineHundredAheadThenBurstsHarmlesslyOncePastTheCraft) {
  LevelRun run("place obj_bomba_area 1300 40\n");
  run.step();  // L 364: 1300 is not below L + 900 = 1264
  EXPECT_EQ(run.first("obj_bomba_area")->x, 1300);
  run.frames(9);  // frame 10, L 400: still resting at the edge of its reach
  EXPECT_EQ(run.first("obj_bomba_area")->x, 1300);
  run.frames(2);  // frames 11 and 12 close 4 px each
  EXPECT_EQ(run.first("obj_bomba_area")->x, 1292);
  int frames = 0;
  while (run.count("obj_bomba_area") == 1 && frames++ < 300) run.step();
  EXPECT_EQ(run.count("obj_explosion"), 1);
  EXPECT_LT(run.all("obj_explosion")[0]->x, run.craft().x);
  EXPECT_EQ(run.vida(), 0);
}

TEST(Web, HoldsTheCraftForOneSecondEvenShieldedThenVanishesWithoutExplosion) {
  for (const char* flag : {"", "escudo", "skill_ojo"}) {
    LevelRun run("place obj_web 404 240\n");
    if (std::string(flag) == "escudo") run.state().escudo = 1;
    if (std::string(flag) == "skill_ojo") run.state().skill_ojo = 1;
    run.step();
    EXPECT_EQ(run.state().web, 1) << flag;
    // The finger pulls hard to the side, but the caught craft flies on with the camera.
    run.press_scene(run.craft().x, 20);
    const double y0 = run.craft().y;
    for (int i = 0; i < 59; ++i) {
      run.step();
      ASSERT_EQ(run.state().web, 1) << flag << " frame " << run.frame();
      EXPECT_EQ(run.craft().y, y0);
    }
    run.step();  // the web's one second ends
    EXPECT_EQ(run.state().web, 0) << flag;
    EXPECT_EQ(run.count("obj_web"), 0) << flag;
    EXPECT_EQ(run.count("obj_explosion"), 0) << flag;
    // Caught, it still fired while the finger was down.
    EXPECT_FALSE(run.sound_frames("sound_lanzar_misil").empty()) << flag;
    run.step();
    EXPECT_LT(run.craft().y, y0) << flag;  // steering again
  }
}

TEST(Web, FreeWebFallingBehindIsRemoved) {
  LevelRun run("place obj_web 120 20\n");
  run.step();  // 120 is not below L - 250 = 114
  EXPECT_EQ(run.count("obj_web"), 1);
  run.frames(2);
  EXPECT_EQ(run.count("obj_web"), 0);
  EXPECT_EQ(run.state().web, 0);
}

}  // namespace
}  // namespace updraft::testing
