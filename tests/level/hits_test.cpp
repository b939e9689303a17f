// The two hit rules with their guards, the explosions they leave, and the player's shot.
#include <gtest/gtest.h>

#include "common/hit_rules.h"
#include "level/level_run.h"

namespace updraft::testing {
namespace {

// Both values are set anew for each case, so one run serves the whole table and no case leans on
// the one before. The check reads them directly, with no frame run. The 0.99999 case holds it to
// an exact comparison: a craft a hair short of opaque cannot be hit.
TEST(HitRules, GuardNeedsAlphaExactlyOneAndNoShield) {
  struct Case {
    double alpha, escudo;
    bool hit;
  } cases[] = {{1, 0, true}, {0.3, 0, false}, {0, 0, false}, {0.99999, 0, false}, {1, 1, false}};
  LevelRun run("");
  for (const auto& c : cases) {
    run.craft().alpha = c.alpha;
    run.state().escudo = c.escudo;
    EXPECT_EQ(craft_can_be_hit(run.world(), run.craft()), c.hit) << c.alpha << " " << c.escudo;
  }
}

// A hazard placed where the craft stands after frame 1's motion meets it in frame 1.
TEST(HitRules, DestroyingHitTakesALifeAndLeavesItsExplosions) {
  struct Case {
    const char* kind;
    int explosions;  // the rule's, plus the hazard's own where it has one
  } cases[] = {{"obj_roca", 2},       {"obj_roca_movimiento", 2},
               {"obj_bomba_area", 2}, {"obj_roca_giratoria", 1},
               {"obj_rayo", 2},       {"obj_caja_powerups", 1}};
  for (const auto& c : cases) {
    // obj_rayo flies at -50 px a frame, so it starts that much further up the course.
    const double x = std::string(c.kind) == "obj_rayo" ? 454 : 404;
    // The craft starts at x 400 and moves 4 px in frame 1, hence 404; for obj_rayo 454 - 50 gives
    // 404 too. With 600 coins vida starts at 1, so one hit leaves 0 and a second would show as -1.
    LevelRun run("place " + std::string(c.kind) + " " + std::to_string(x) + " 240\n",
                 {{"monedas", 600}});
    run.step();
    EXPECT_EQ(run.vida(), 0) << c.kind;
    EXPECT_EQ(run.count(c.kind), 0) << c.kind;
    EXPECT_EQ(run.count("obj_explosion"), c.explosions) << c.kind;
  }
}

// Each guard is tried alone, so either one must be enough. No coins are set, so the expected vida
// of 0 is the starting value and a hit would lower it.
TEST(HitRules, InvisibleOrShieldedCraftPassesThroughAndTheHazardStays) {
  for (const char* kind : {"obj_roca", "obj_caja_powerups", "obj_roca_360"}) {
    for (const char* flag : {"skill_ojo", "escudo"}) {
      // The flag goes in after the level has opened and before its first frame, so it already
      // holds at the first contact.
      LevelRun run("place " + std::string(kind) + " 404 240\n");
      (std::string(flag) == "skill_ojo" ? run.state().skill_ojo : run.state().escudo) = 1;
      run.frames(3);
      EXPECT_EQ(run.vida(), 0) << kind << " " << flag;
      EXPECT_EQ(run.count(kind), 1) << kind << " " << flag;
      EXPECT_EQ(run.count("obj_explosion"), 0) << kind << " " << flag;
    }
  }
}

// This rule leaves the hazard in place, so the same contact counts again in the next frame. With
// 2200 coins vida starts at 3 and four frames take it to 2, 1, 0 and -1.
TEST(HitRules, PerFrameHitTakesALifeEveryFrameOfContact) {
  for (const char* kind : {"obj_roca_360", "obj_roca_360_vertical"}) {
    LevelRun run("place " + std::string(kind) + " 404 240\n", {{"monedas", 2200}});
    std::vector<double> lives;
    for (int i = 0; i < 4; ++i) {
      run.step();
      lives.push_back(run.vida());
    }
    EXPECT_EQ(lives, (std::vector<double>{2, 1, 0, -1})) << kind;
    EXPECT_EQ(run.count(kind), 1) << kind;
    // vida() needs a living craft object, so it is read only up to the fourth frame; after the
    // fifth the test looks at the state's muerto instead.
    run.step();
    EXPECT_EQ(run.state().muerto, 1) << kind;
  }
}

TEST(Explosions, PlainOneTakesARandomSizeAndEndsWithItsAnimation) {
  LevelRun run(
      "place obj_explosion 900 100\nplace obj_explosion 900 200\n"
      "place obj_explosion 900 300\nplace obj_explosion 900 400\n");
  // No frame has run yet, so these are the values the explosions were created with. They are
  // random, so the test checks the permitted sizes and the range of angles.
  for (rt::Entity* e : run.all("obj_explosion")) {
    EXPECT_EQ(e->xscale, e->yscale);
    EXPECT_TRUE(e->xscale == 0.7 || e->xscale == 0.8 || e->xscale == 0.9 || e->xscale == 1);
    EXPECT_GE(e->image_angle, 0);
    EXPECT_LT(e->image_angle, 360);
  }
  run.frames(11);
  EXPECT_EQ(run.count("obj_explosion"), 4);
  run.step();  // the twelfth frame ends the animation
  EXPECT_EQ(run.count("obj_explosion"), 0);
  EXPECT_EQ(run.next_scene(), "");
}

TEST(Explosions, CraftAndBossExplosionsOpenTheirResultScreens) {
  struct Case {
    const char* kind;
    const char* scene;
  } cases[] = {{"obj_jugador_explosion", "room_nivel_NO_completado"},
               {"obj_boss_explosion", "room_nivel_completado"}};
  for (const auto& c : cases) {
    LevelRun run("place " + std::string(c.kind) + " 900 240\n");
    EXPECT_NEAR(run.first(c.kind)->xscale, 2.0 / 3.0, 1e-12);
    // These run longer than the plain explosion: fifteen frames pass with the level still open,
    // and the sixteenth changes the scene.
    run.frames(15);
    EXPECT_EQ(run.next_scene(), "") << c.kind;
    run.step();
    EXPECT_EQ(run.next_scene(), c.scene) << c.kind;
  }
}

TEST(Shots, NormalShotFliesStraightAtThirtyAndVanishesPastTheEdgeSilently) {
  LevelRun run("");
  run.state().avion = 5;
  run.press_screen(240, 600);
  run.frames(7);
  rt::Entity* shot = run.first("obj_jugador_disparo");
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->hspeed(), 30);
  EXPECT_EQ(shot->vspeed(), 0);
  EXPECT_EQ(shot->frame, 4);  // plane 5's shot
  // The finger must lift first, or new shots would keep the count above zero. A shot gains 30 - 4
  // = 26 px a frame on the scrolling camera, so 600 px take about 24 frames, well under the loop's
  // cap of 100.
  run.release();
  // The shot passes L + 600 and goes without an explosion.
  int frames = 0;
  while (run.count("obj_jugador_disparo") > 0 && frames++ < 100) run.step();
  EXPECT_EQ(run.count("obj_explosion"), 0);
}

TEST(Shots, RapidFireShotsFlyAtSixtyWithADriftTheirRotationFollows) {
  LevelRun run("");
  run.state().disparo_veloz = 1;
  run.press_screen(240, 600);
  run.frames(10);
  int shots = 0;
  for (rt::Entity* s : run.all("obj_jugador_disparo")) {
    EXPECT_EQ(s->hspeed(), 60);
    EXPECT_GE(s->vspeed(), -5);
    EXPECT_LE(s->vspeed(), 5);
    // One frame's flight is 60 px, so this skips shots that have only just left the craft. At the
    // largest drift, 5 against 60, the angle is about 4.8 degrees off straight.
    if (s->x > run.craft().x + 60) {
      EXPECT_NEAR(s->image_angle, s->direction(), 1e-9);
    }
    ++shots;
  }
  // Keeps the checks in the loop from passing on an empty list.
  EXPECT_GE(shots, 5);
}

TEST(Shots, RocksStopShotsUnharmedWithAnExplosion) {
  LevelRun run("place obj_roca_360_peque 800 240\n");
  // The craft flies 100 px ahead of the finger, so this holds it near x 400 at the rock's height,
  // with its shots heading for the rock.
  run.press_scene(300, 240);
  run.frames(25);
  EXPECT_EQ(run.count("obj_roca_360_peque"), 1);
  EXPECT_GE(run.count("obj_explosion"), 1);
}

}  // namespace
}  // namespace updraft::testing
