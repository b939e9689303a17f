/*
 * Checks how the straight, aimed and homing boss projectiles take damage, steer, leave explosions
 * and disappear, at levels chosen because their rules differ. Each test builds a BossWorld for one
 * level, makes a projectile, usually lays a shot, skill object or craft on the same spot, runs a
 * set number of updates and then reads fields and object counts. The number of updates is part of
 * what is tested: running out of hit points shows in one update and destruction follows in the
 * next, so one run more or less changes the result.
 */
#include <gtest/gtest.h>

#include "boss_world.h"
#include "bosses/fields.h"
#include "level/jugador.h"
#include "runtime/geometry.h"

namespace updraft::testing {
namespace {

using namespace boss_disparo;

// Holds a projectile still so that a test can lay things on it frame after frame.
rt::Entity& still(BossWorld& b, const char* kind, double x = 700, double y = 240) {
  rt::Entity& p = b.make(kind, x, y);
  p.stop();
  return p;
}

struct ShotCase {
  double nivel;
  // Zero stands for a level where shots do nothing; the test then fires 40 of them to show that
  // none is used up.
  int shots_to_destroy;  // shots up to the one after which the next update destroys it
};

TEST(BossProjectiles, StraightTakesOneShotMoreThanItsHitPoints) {
  for (const ShotCase c : {ShotCase{5, 4}, ShotCase{25, 31}, ShotCase{115, 0}}) {
    SCOPED_TRACE(c.nivel);
    BossWorld b(c.nivel);
    rt::Entity& p = still(b, "obj_boss_disparo_recto");
    // The handle gives null once the projectile is destroyed, so the loop can ask before each shot
    // whether it is still there.
    const rt::Handle h = p.handle;
    const int shots = c.shots_to_destroy ? c.shots_to_destroy : 40;
    for (int i = 0; i < shots; ++i) {
      ASSERT_NE(b.w().get(h), nullptr) << "destroyed before shot " << i + 1;
      b.make("obj_jugador_disparo", 700, 240);
      b.run(1);
    }
    if (c.shots_to_destroy == 0) {
      // Level 115: shots fly through, the projectile is untouched.
      EXPECT_NE(b.w().get(h), nullptr);
      EXPECT_EQ(b.count("obj_jugador_disparo"), shots);
      continue;
    }
    // The last shot has been used up but the projectile is still present; only the extra update
    // below removes it. At level 5 that means alive after shot 4 and gone one update later.
    EXPECT_NE(b.w().get(h), nullptr);
    EXPECT_EQ(b.count("obj_jugador_disparo"), 0);
    b.run(1);
    EXPECT_EQ(b.w().get(h), nullptr);
    EXPECT_EQ(b.count("obj_explosion_powerups"), 1);
  }
}

TEST(BossProjectiles, ShotFlashesForOneFrame) {
  BossWorld b(5);
  rt::Entity& p = still(b, "obj_boss_disparo_recto");
  b.make("obj_jugador_disparo", 700, 240);
  b.run(1);
  EXPECT_EQ(p.frame, 1);
  b.run(1);
  EXPECT_EQ(p.frame, 0);
}

TEST(BossProjectiles, LevelFifteenStraightLeavesNoDrop) {
  // Shots pass through at both levels, so the skill object does the destroying: the first update
  // takes the hit points and the second removes the projectile. Only level 115 then leaves
  // obj_explosion_powerups.
  for (double nivel : {15.0, 115.0}) {
    BossWorld b(nivel);
    rt::Entity& p = still(b, "obj_boss_disparo_recto");
    b.make("obj_jugador_disparo", 700, 240);
    b.make("obj_PowerUps", 700, 240);  // 3 hit points: one frame of the skill object is enough
    b.run(2);
    EXPECT_FALSE(p.alive);
    EXPECT_EQ(b.count("obj_jugador_disparo"), 1) << "shots pass through at " << nivel;
    EXPECT_EQ(b.count("obj_explosion_powerups"), nivel == 15 ? 0 : 1);
    EXPECT_GE(b.count("obj_explosion"), 1);
  }
}

TEST(BossProjectiles, SkillObjectWearsTenPerFrame) {
  // Level 60: the aimed projectile has 100 hit points, survives ten frames of the skill object
  // and is destroyed in the update after the eleventh.
  BossWorld b(60);
  rt::Entity& p = still(b, "obj_boss_disparo_toward");
  EXPECT_EQ(p[vida], 100);
  b.make("obj_PowerUps", 700, 240);
  b.run(11);
  EXPECT_TRUE(p.alive);
  // Ten frames take 100 down to 0, which the projectile survives; the eleventh takes it to -10.
  // Destruction therefore needs a value below zero, not zero itself.
  EXPECT_EQ(p[vida], -10);
  EXPECT_EQ(p.frame, 1) << "the aimed projectile's flash never turns off";
  // One explosion for each frame of contact, all still present when counted.
  EXPECT_EQ(b.count("obj_explosion"), 11);
  b.run(1);
  EXPECT_FALSE(p.alive);
  EXPECT_EQ(b.count("obj_explosion_powerups"), 1);
}

TEST(BossProjectiles, AimedIgnoresShots) {
  BossWorld b(5);
  rt::Entity& p = still(b, "obj_boss_disparo_toward");
  b.make("obj_jugador_disparo", 700, 240);
  b.run(3);
  EXPECT_EQ(p[vida], 1);
  EXPECT_EQ(b.count("obj_jugador_disparo"), 1);
}

TEST(BossProjectiles, AimedHeadsOnceAheadOfTheCraft) {
  BossWorld b(5);
  b.craft(400, 240);
  rt::Entity& p = b.make("obj_boss_disparo_toward", 800, 100);
  // The target is 100 to the right of the craft, 400 + 100 = 500, at the craft's own height. The
  // direction is already set when make returns, before any update.
  EXPECT_DOUBLE_EQ(p.direction(), rt::point_direction(800, 100, 500, 240));
  EXPECT_DOUBLE_EQ(p.speed(), 5);
  const double dir = p.direction();
  // The target is about 331 away and 80 updates at speed 5 cover 400, so the projectile has passed
  // it. A kind that aimed again would have turned by now.
  b.run(80);  // past the point and on
  EXPECT_DOUBLE_EQ(p.direction(), dir);
  EXPECT_LT(p.x, 500);
  EXPECT_DOUBLE_EQ(p.image_angle, dir + 180);
}

TEST(BossProjectiles, WithoutCraftAimedAndHomingHeadFarBehind) {
  BossWorld b(65);
  rt::Entity& a = b.make("obj_boss_disparo_toward", 800, 100);
  rt::Entity& h = b.make("obj_boss_disparo_toward_continuo", 800, 100);
  b.run(1);
  EXPECT_DOUBLE_EQ(a.direction(), rt::point_direction(800, 100, -1000, 240));
  // The homing kind aims first and moves afterwards, so its direction belongs to the position
  // before the move. Taking the speed back off recovers that position, and the tolerance covers
  // the rounding this adds.
  EXPECT_NEAR(h.direction(), rt::point_direction(h.x - h.hspeed(), h.y - h.vspeed(), -1000, 240),
              1e-9);
}

TEST(BossProjectiles, AimedAwayFromBossLevelsTakesItsDefaults) {
  BossWorld b(7);
  rt::Entity& p = still(b, "obj_boss_disparo_toward");
  EXPECT_EQ(p[vlc], 5);
  EXPECT_EQ(p[vida], 1);
  EXPECT_EQ(p.sprite, b.w().sprite_id("spr_boss_disparo_toward"));
  b.make("obj_PowerUps", 700, 240);
  b.run(2);
  // One hit point less 10 is below zero after the first update, so the second destroys it.
  EXPECT_FALSE(p.alive);
}

TEST(BossProjectiles, HomingTurnsExceptWhereAimedOnce) {
  for (double nivel : {55.0, 65.0}) {
    SCOPED_TRACE(nivel);
    BossWorld b(nivel);
    rt::Entity& craft = b.craft(400, 240);
    rt::Entity& p = b.make("obj_boss_disparo_toward_continuo", 800, 240);
    // The first update runs with craft and projectile at the same height, which fixes the
    // direction at 180 for the level that aims once. Moving the craft earlier would spoil that
    // expectation.
    b.run(1);
    craft.y = 400;  // the craft moves aside
    b.run(2);
    if (nivel == 55) {
      EXPECT_DOUBLE_EQ(p.direction(), 180);
    } else {
      // The homing target is the craft's own position, without the lead of 100 that the aimed kind
      // uses. Since y grows downwards, a craft to the lower left gives an angle above 180.
      EXPECT_NEAR(p.direction(), rt::point_direction(p.x - p.hspeed(), p.y - p.vspeed(), 400, 400),
                  1e-9);
      EXPECT_GT(p.direction(), 181);
    }
  }
}

TEST(BossProjectiles, HomingSpeedAndPropeller) {
  for (auto [nivel, speed] : {std::pair{120.0, 4.0}, {125.0, 3.0}, {60.0, 8.0}}) {
    BossWorld b(nivel);
    b.craft();
    rt::Entity& p = b.make("obj_boss_disparo_toward_continuo", 800, 240);
    b.run(2);
    EXPECT_DOUBLE_EQ(p.speed(), speed) << nivel;
    // Two updates bring the angle to 50 at all three levels, so the propeller does not depend on
    // the flight speed.
    EXPECT_EQ(p[angulo], 50);
  }
}

TEST(BossProjectiles, HomingTakesShotsWithFlashAndSkillWithout) {
  BossWorld b(5);
  rt::Entity& p = still(b, "obj_boss_disparo_toward_continuo", 700, 240);
  p[vlc] = 0;  // it re-aims every frame; at speed 0 it stays under the shots
  b.make("obj_jugador_disparo", 700, 240);
  b.run(1);
  EXPECT_EQ(p[vida], 4);
  EXPECT_EQ(p.frame, 1);
  b.make("obj_PowerUps", 700, 240);
  b.run(1);
  EXPECT_EQ(p[vida], -6);
  // The skill object takes 10, from 4 to -6, but sets no flash, and the one from the earlier shot
  // has ended. The aimed kind differs: there the skill object does set frame 1.
  EXPECT_EQ(p.frame, 0);
}

TEST(BossProjectiles, DestroyingHitOnlyOnAHittableCraft) {
  struct Case {
    double alpha, escudo;
    bool hit;
  };
  // Either a faded craft or a raised escudo is enough to prevent the hit, so each is tried with
  // the other left at its hittable value.
  for (const Case c : {Case{1, 0, true}, Case{0.3, 0, false}, Case{1, 1, false}}) {
    BossWorld b(5);
    b.state.escudo = c.escudo;
    rt::Entity& craft = b.craft(700, 240);
    craft.alpha = c.alpha;
    rt::Entity& p = still(b, "obj_boss_disparo_recto");
    b.run(1);
    EXPECT_EQ(craft[jugador::vida], c.hit ? 2 : 3);
    // Hitting the craft removes the projectile within the same update, with a plain explosion and
    // no obj_explosion_powerups.
    EXPECT_EQ(p.alive, !c.hit);
    EXPECT_EQ(b.count("obj_explosion"), c.hit ? 1 : 0);
    EXPECT_EQ(b.count("obj_explosion_powerups"), 0);
  }
}

TEST(BossProjectiles, WingClonesBurstOnStraightAndAimedOnly) {
  for (const char* kind :
       {"obj_boss_disparo_recto", "obj_boss_disparo_toward", "obj_boss_disparo_toward_continuo"}) {
    SCOPED_TRACE(kind);
    BossWorld b(5);
    rt::Entity& p = still(b, kind);
    // Stopping it is not enough for the homing kind, which would set off again at its own speed
    // and could leave the clone before they are tested together.
    p[vlc] = 0;
    b.make("obj_PowerUps_Clon_izq", 700, 240);
    b.run(1);
    const bool bursts = std::string(kind) != "obj_boss_disparo_toward_continuo";
    EXPECT_EQ(b.count("obj_PowerUps_Clon_izq"), bursts ? 0 : 1);
    EXPECT_EQ(b.count("obj_explosion"), bursts ? 1 : 0);
    EXPECT_TRUE(p.alive);
  }
}

TEST(BossProjectiles, ClearHazardsReachAndBounds) {
  BossWorld b(5);
  b.state.eliminar_bombas = 1;
  // All four are held still, so each is judged at exactly the x and y given here.
  rt::Entity& near = still(b, "obj_boss_disparo_recto", 1150, 240);  // below L + 800
  rt::Entity& far = still(b, "obj_boss_disparo_recto", 1170, 240);   // beyond it
  rt::Entity& gone = still(b, "obj_boss_disparo_recto", -501, 240);  // out of bounds
  rt::Entity& side = still(b, "obj_boss_disparo_toward", 700, 601);  // out of bounds
  b.run(1);
  EXPECT_FALSE(near.alive);
  EXPECT_TRUE(far.alive);
  EXPECT_FALSE(gone.alive);
  EXPECT_FALSE(side.alive);
  // Neither clearing nor leaving the bounds counts as a kill, so no obj_explosion_powerups
  // appears.
  EXPECT_EQ(b.count("obj_explosion_powerups"), 0);
}

TEST(BossProjectiles, StraightSmokesOnlyAtSmokeLevels) {
  // The smoke is recognised by the discs in the draw list, and the projectile is left moving so
  // that its leftward speed can be checked too.
  for (auto [nivel, smoke] : {std::pair{10.0, true}, {5.0, false}, {130.0, true}}) {
    BossWorld b(nivel);
    rt::Entity& p = b.make("obj_boss_disparo_recto", 700, 240);
    b.run(1);
    EXPECT_DOUBLE_EQ(p.hspeed(), -p[vlc]);
    EXPECT_EQ(!b.w().draw_list().discs.empty(), smoke) << nivel;
  }
}

}  // namespace
}  // namespace updraft::testing
