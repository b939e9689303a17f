// Coins, skill boxes, crates and the drop roll.
#include "level/pickups.h"

#include <gtest/gtest.h>

#include "level/level_run.h"

namespace updraft::testing {
namespace {

// The roll comes in as an argument, so both sides of the limit can be tested without a level or
// chance. At 65 a waiting box is looked at before an active skill: box and skill together give a
// coin, while the skill alone gives nothing.
TEST(DropRoll, BelowSixtyFiveACoinElseABoxUnlessOneWaitsOrASkillIsActive) {
  struct Case {
    int rr;
    bool box, skill;
    Drop drop;
  } cases[] = {
      {0, false, false, Drop::Coin}, {64, false, false, Drop::Coin},
      {64, true, true, Drop::Coin},  {65, false, false, Drop::Box},
      {65, true, false, Drop::Coin}, {65, false, true, Drop::Nothing},
      {65, true, true, Drop::Coin},  {100, false, false, Drop::Box},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(drop_for_roll(c.rr, c.box, c.skill), c.drop) << c.rr << c.box << c.skill;
  }
}

TEST(DropRoll, DropExplosionLeavesItsDropWhenItsAnimationEnds) {
  LevelRun run("place obj_explosion_powerups 900 100\n");
  run.frames(11);
  // The roll is random, so the two kinds are added up: the sum must be 0 for eleven frames and 1
  // after the twelfth, whichever one drops.
  EXPECT_EQ(run.count("obj_monedas") + run.count("obj_caja"), 0);
  run.step();
  EXPECT_EQ(run.count("obj_explosion_powerups"), 0);
  // With no box waiting and no skill object, every roll leaves something.
  EXPECT_EQ(run.count("obj_monedas") + run.count("obj_caja"), 1);
}

// Both distances must be under 100 on their own, which makes the reach a square and not a circle:
// (99, 99) is about 140 px away and still starts the magnet, while (100, 0) does not.
TEST(Coins, MagnetStartsOnlyStrictlyInsideTheHundredPixelSquare) {
  struct Case {
    double dx, dy;
    double recoger;
  } cases[] = {{99, 99, 1}, {-99, -99, 1}, {100, 0, 0}, {0, 100, 0}, {-100, 0, 0}, {99, -100, 0}};
  for (const auto& c : cases) {
    // In frame 1 the craft still stands at (400, 240) when the coin updates.
    LevelRun run("place obj_monedas " + std::to_string(400 + c.dx) + " " +
                 std::to_string(240 + c.dy) + "\n");
    run.step();
    EXPECT_EQ(run.first("obj_monedas")->operator[](monedas::recoger), c.recoger)
        << c.dx << ", " << c.dy;
  }
}

TEST(Coins, DrawnCoinFollowsTheCraftUntilCountedAndDriftsOnBossLevels) {
  // The coin lies 490 - 400 = 90 px ahead, inside the magnet's reach, so it is drawn from frame 1.
  // Starting from 7 coins shows that the pickup adds to the total, while monedas_vuelo counts from
  // 0.
  LevelRun run("place obj_monedas 490 240\n", {{"monedas", 7}});
  run.step();
  EXPECT_EQ(run.first("obj_monedas")->speed(), 25);
  run.frames(5);
  EXPECT_EQ(run.count("obj_monedas"), 0);
  EXPECT_EQ(run.state().monedas, 8);
  EXPECT_EQ(run.state().monedas_vuelo, 1) << "the flight's own count, for the result screens";
  EXPECT_EQ(run.sound_frames("sound_moneda").size(), 1u);
  run.world().restart_scene();
  run.step();
  EXPECT_EQ(run.state().monedas_vuelo, 0) << "a new flight counts from none";

  LevelRun boss("place obj_monedas 490 240\n", {}, 5);
  boss.step();
  // The drift of 2 px adds to the pull of 25 px. The craft is level with the coin, so the whole
  // pull is horizontal: 490 - 2 - 25 = 463.
  EXPECT_NEAR(boss.first("obj_monedas")->x, 490 - 2 - 25 * (90.0 / std::hypot(90, 0)), 1e-9);
}

// The scale changes by 0.005 a frame: ten frames down from 1 to 0.95, ten back up, and frame 21
// starts down again at 0.995. At x 2000 the coin is far outside the magnet's reach.
TEST(Coins, PulseRunsBetweenOneAndNinetyFivePercentInTwentyFrames) {
  LevelRun run("place obj_monedas 2000 240\n");
  run.frames(10);
  EXPECT_NEAR(run.first("obj_monedas")->xscale, 0.95, 1e-9);
  run.frames(10);
  EXPECT_NEAR(run.first("obj_monedas")->xscale, 1, 1e-9);
  run.step();
  EXPECT_NEAR(run.first("obj_monedas")->xscale, 0.995, 1e-9);
}

// A coin is drawn at the nearest ten degrees of its own angle, which stays as it was; the rest
// of the drawing is the coin's own.
TEST(Coins, DrawnAtTheNearestTenDegreesOfTheirOwnAngle) {
  // The drawn angle is not wrapped into one turn: 358.2 becomes 360, not 0, and 1234.5 becomes
  // 1230. Negative angles round to the nearest ten as well, so -14.9 gives -10 and -15.1 gives
  // -20.
  const struct {
    double angle, drawn;
  } cases[] = {{0, 0},    {4.9, 0},     {5.1, 10},    {123.4, 120},  {358.2, 360},
               {-4.9, 0}, {-14.9, -10}, {-15.1, -20}, {1234.5, 1230}};
  for (const auto& c : cases) {
    LevelRun run("place obj_monedas 2000 240\n");
    rt::Entity* coin = run.first("obj_monedas");
    coin->image_angle = c.angle;
    run.step();
    const rt::SpriteId sprite = run.world().sprite_id("spr_monedas");
    int drawn = 0;
    for (const rt::DrawCmd& cmd : run.world().draw_list().cmds) {
      // Draw commands hold floats, so the coin's double x is cast before the exact comparison.
      // Sprite and position together pick out this coin's own command.
      if (cmd.type != rt::DrawCmd::Type::Sprite || cmd.sprite.sprite != sprite ||
          cmd.sprite.x != static_cast<float>(coin->x)) {
        continue;  // the coin count's icon, say
      }
      ++drawn;
      EXPECT_FLOAT_EQ(cmd.sprite.angle, static_cast<float>(c.drawn)) << c.angle;
      EXPECT_FLOAT_EQ(cmd.sprite.xscale, static_cast<float>(coin->xscale)) << c.angle;
      EXPECT_FLOAT_EQ(cmd.sprite.y, static_cast<float>(coin->y)) << c.angle;
    }
    // Without this count the loop would also pass if the coin had not been drawn at all.
    EXPECT_EQ(drawn, 1) << c.angle;
    EXPECT_EQ(coin->image_angle, c.angle);
  }
}

// The reach is 800 px from L and excludes its end: 364 + 800 = 1164, so the coin at 1163 goes and
// the one at 1164 stays.
TEST(Coins, ClearingFlagRemovesPickupsWithinReachUncounted) {
  // Frame 1: L is 364, so the reach ends at x = 1164.
  LevelRun run(
      "place obj_monedas 1163 100\nplace obj_monedas 1164 100\n"
      "place obj_caja_powerups 1100 300\n");
  run.state().eliminar_bombas = 1;
  run.step();
  ASSERT_EQ(run.count("obj_monedas"), 1);
  EXPECT_EQ(run.first("obj_monedas")->x, 1164);
  EXPECT_EQ(run.count("obj_caja_powerups"), 0);
  // The crate's box goes at its first update, with its explosion.
  EXPECT_EQ(run.count("obj_caja"), 1);
  run.step();
  EXPECT_EQ(run.count("obj_caja"), 0);
  // A plain explosion lasts twelve frames, so one left by the coin or the crate in frame 1 would
  // still be counted here. The single one is the box's.
  EXPECT_EQ(run.count("obj_explosion"), 1);
  EXPECT_EQ(run.state().monedas, 0);
}

// The craft hovers while the finger holds still; a crate ahead takes its volleys.
TEST(Crates, ThreeShotsBreakACrateAtTheNextUpdateLeavingASkillBox) {
  for (double avion : {1.0, 4.0}) {
    LevelRun run("place obj_caja_powerups 1000 240\n", {{"avion", avion}});
    run.press_scene(300, 240);
    std::vector<double> hit_points = {2};
    // The cap of 200 frames ends the loop if the crate never breaks. The count is checked again
    // after the step, because first() finds no crate once it is gone.
    while (run.count("obj_caja_powerups") == 1 && run.frame() < 200) {
      run.step();
      if (run.count("obj_caja_powerups") == 0) break;
      const double v = run.first("obj_caja_powerups")->operator[](caja_powerups::vida);
      if (v != hit_points.back()) hit_points.push_back(v);
    }
    // Plane 1 fires single shots, so each step of the hit points can be listed: three hits take 2
    // to -1. Plane 4 fires two at a time and may skip values, so only its outcome is checked.
    if (avion == 1) {
      EXPECT_EQ(hit_points, (std::vector<double>{2, 1, 0, -1}));
      EXPECT_EQ(run.count("obj_caja"), 1);
    } else {
      // Plane 4 has no skill: its box removes itself and shows only as an explosion.
      EXPECT_EQ(run.count("obj_caja"), 0);
      EXPECT_GE(run.count("obj_explosion"), 1);
    }
  }
}

TEST(Crates, RammingCostsALifeAndLeavesABoxUnlessTheCraftIsInvisible) {
  for (double ojo : {0.0, 1.0}) {
    LevelRun run("place obj_caja_powerups 404 240\n", {{"monedas", 600}});
    run.state().skill_ojo = ojo;
    // Contact comes in frame 1, as the craft moves from 400 to 404. With 600 coins it starts with
    // vida 1, which the invisible craft keeps.
    run.step();
    EXPECT_EQ(run.vida(), ojo == 1 ? 1 : 0);
    EXPECT_EQ(run.count("obj_caja_powerups"), ojo == 1 ? 1 : 0);
    EXPECT_EQ(run.count("obj_caja"), ojo == 1 ? 0 : 1);
  }
}

TEST(Boxes, WearThePlanesImageOrRemoveThemselvesForPlanesWithoutASkill) {
  struct Case {
    double avion;
    const char* image;  // nullptr: no box
  } cases[] = {
      {1, "spr_PowerUps_01_monedas"}, {4, nullptr}, {7, nullptr}, {12, "spr_PowerUps_12_escudo_02"},
      {13, "spr_PowerUps_13"},        {20, nullptr}};
  for (const auto& c : cases) {
    // The plane is passed with the set-up because the box picks its image, or removes itself,
    // while the level opens; no frame is run before the checks. Plane 13 keeps its box although
    // the roster gives it no skill, since it does have a box image.
    LevelRun run("place obj_caja 2000 240\n", {{"avion", c.avion}});
    if (!c.image) {
      EXPECT_EQ(run.count("obj_caja"), 0) << c.avion;
      EXPECT_EQ(run.count("obj_explosion"), 1) << c.avion;
      continue;
    }
    ASSERT_EQ(run.count("obj_caja"), 1) << c.avion;
    EXPECT_EQ(run.first("obj_caja")->sprite, run.world().sprite_id(c.image));
  }
}

}  // namespace
}  // namespace updraft::testing
