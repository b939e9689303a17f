// The craft: lives and fire rate from the coin total, steering and banking, firing cadence,
// death with the finger still down, and the finish marker with its sweep.
#include <gtest/gtest.h>

#include "level/level_run.h"

namespace updraft::testing {
namespace {

using namespace jugador;

TEST(Craft, CoinTotalGivesLivesAndFireRate) {
  struct Case {
    double monedas, vida, velocidad_disparo;
  } cases[] = {{0, 0, 0},    {599, 0, 0},  {600, 1, 0},  {1399, 1, 0}, {1400, 2, 0},
               {2199, 2, 0}, {2200, 3, 0}, {2999, 3, 0}, {3000, 3, 1}, {99999, 3, 1}};
  for (const auto& c : cases) {
    LevelRun run("", {{"monedas", c.monedas}});
    EXPECT_EQ(run.craft()[vida], c.vida) << c.monedas;
    EXPECT_EQ(run.craft()[velocidad_disparo], c.velocidad_disparo) << c.monedas;
  }
}

TEST(Craft, CreationClearsTheSkillFlags) {
  LevelRun run("", {{"muerto", 1},
                    {"escudo", 1},
                    {"bombas_a_monedas", 1},
                    {"eliminar_bombas", 1},
                    {"disparo_veloz", 1},
                    {"skill_ojo", 1}});
  const GameState& g = run.state();
  for (double flag :
       {g.muerto, g.escudo, g.bombas_a_monedas, g.eliminar_bombas, g.disparo_veloz, g.skill_ojo}) {
    EXPECT_EQ(flag, 0);
  }
  EXPECT_EQ(run.craft().image_angle, -90);
  EXPECT_EQ(run.craft().frame, 10);
}

// The finger held `across` px to the side of the craft (negative: the screen's left), with the
// follow point level with the craft, so that only banking is at work.
TEST(Craft, BanksOnlyBeyondNinePixelsAndLevelsOutOtherwise) {
  struct Case {
    double across;
    int frames;
    double frame_index;
  } cases[] = {{-9, 1, 10},  {9, 1, 10},   {-10, 1, 9.5}, {10, 1, 10.5}, {-5, 1, 10},
               {-10, 20, 0}, {-10, 30, 0}, {10, 20, 20},  {10, 30, 20}};
  for (const auto& c : cases) {
    LevelRun run("");
    for (int i = 0; i < c.frames; ++i) {
      run.press_scene(run.craft().x - 100, run.craft().y + c.across);
      run.step();
    }
    EXPECT_EQ(run.craft().frame, c.frame_index) << c.across << " px, " << c.frames << " frames";
  }
}

TEST(Craft, LevelsItsWingsHalfAFrameAtATimeOnceTheFingerLifts) {
  LevelRun run("");
  for (int i = 0; i < 4; ++i) {
    run.press_scene(run.craft().x - 100, run.craft().y + 30);
    run.step();
  }
  EXPECT_EQ(run.craft().frame, 12);
  run.release();
  run.step();
  EXPECT_EQ(run.craft().frame, 11.5);
  run.frames(10);
  EXPECT_EQ(run.craft().frame, 10);
}

TEST(Craft, FollowsThePointAheadOfTheFingerAtAThirdOfItsDistanceUpTo120) {
  struct Case {
    double dx, dy, speed;
  } cases[] = {{0, 450, 120}, {0, 360, 120}, {0, 300, 100}, {1, 1, 0}, {30, 40, 50.0 / 3}};
  for (const auto& c : cases) {
    LevelRun run("");
    run.press_scene(run.craft().x + c.dx - 100, run.craft().y + c.dy);
    run.step();
    EXPECT_NEAR(run.craft()[velocidad], c.speed, 1e-9) << c.dx << ", " << c.dy;
    EXPECT_NEAR(run.craft().speed(), c.speed, 1e-9);
  }
}

TEST(Craft, LiftedFingerKeepsTheCraftOnScreenOnCoursesAndStillOnBossLevels) {
  for (double nivel : {1.0, 5.0}) {
    LevelRun run("", {}, nivel);
    run.frames(10);
    EXPECT_EQ(run.craft().x, nivel == 1 ? 440 : 400) << "level " << nivel;
    EXPECT_EQ(run.craft().y, 240);
  }
}

TEST(Craft, HeldFingerFiresOnTheCadenceOfItsEnergy) {
  struct Case {
    double monedas, disparo_veloz;
    std::vector<int> volleys;  // within the first 21 frames
  } cases[] = {
      {0, 0, {7, 14, 21}},
      {3000, 0, {4, 8, 12, 16, 20}},
      {0, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}},
  };
  for (const auto& c : cases) {
    LevelRun run("", {{"monedas", c.monedas}});
    run.state().disparo_veloz = c.disparo_veloz;  // after the craft's creation cleared it
    run.press_screen(240, 600);
    run.frames(21);
    EXPECT_EQ(run.sound_frames("sound_lanzar_misil"), c.volleys) << c.monedas;
  }
}

TEST(Craft, DestroyedCraftBurstsEveryFrameAndFiresOnUntilTheFailedScreen) {
  // vida 0: the rock at the craft takes the last life in frame 1.
  LevelRun run("place obj_roca 404 240\n");
  run.press_scene(run.craft().x - 100, run.craft().y);
  run.step();
  EXPECT_EQ(run.vida(), -1);
  EXPECT_EQ(run.state().muerto, 0);  // noticed by the next update
  run.press_screen(240, 600);
  int bursts_seen = 0;
  while (run.next_scene().empty() && run.frame() < 100) {
    run.step();
    if (run.next_scene().empty()) {
      ++bursts_seen;
      EXPECT_EQ(run.count("obj_jugador_explosion"), bursts_seen);
      EXPECT_EQ(run.state().muerto, 1);
      EXPECT_EQ(run.craft().alpha, 0);
    }
  }
  EXPECT_EQ(run.next_scene(), "room_nivel_NO_completado");
  // The first burst (frame 2) plays its 16 frames and opens the failed screen in frame 17.
  EXPECT_EQ(run.frame(), 17);
  const auto volleys = run.sound_frames("sound_lanzar_misil");
  EXPECT_EQ(volleys, (std::vector<int>{7, 14}));
}

TEST(Craft, FinishMarkerCompletesTheLevelAndSweepsItsListedKinds) {
  LevelRun run(
      "place obj_meta 460 240\n"
      "place obj_enemigo_01 3000 100\n"
      "place obj_roca_360 3000 300\n"
      "place obj_roca_360_peque 3000 400\n"
      "place obj_roca 3000 200\n");
  run.press_screen(240, 600);
  int last_contact = 0;
  while (run.next_scene().empty() && run.frame() < 400) {
    run.step();
    if (!run.next_scene().empty()) break;
    if (run.craft().timers[11] == rt::frames(1.5)) last_contact = run.frame();
    if (run.frame() == 3) {
      EXPECT_EQ(run.craft()[nivel_completado], 1);
      EXPECT_EQ(run.count("obj_enemigo_01"), 0);
      EXPECT_EQ(run.count("obj_explosion_powerups"), 1);  // the enemy's drop
      EXPECT_EQ(run.count("obj_roca_360"), 0);
      EXPECT_EQ(run.count("obj_roca_360_peque"), 0);
      EXPECT_EQ(run.count("obj_roca"), 1);
    }
  }
  ASSERT_GT(last_contact, 0);
  EXPECT_EQ(run.next_scene(), "room_nivel_completado");
  EXPECT_EQ(run.frame(), last_contact + 90);
  // No volley once the course is done, although the finger stays down.
  for (int f : run.sound_frames("sound_lanzar_misil")) EXPECT_LT(f, last_contact);
}

}  // namespace
}  // namespace updraft::testing
