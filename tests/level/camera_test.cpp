// The level controller: set-up, the turned camera and its scroll, the background layers, and the
// retire-and-drift rule that pickups and hazards run.
#include <gtest/gtest.h>

#include "level/level_run.h"

namespace updraft::testing {
namespace {

TEST(LevelCamera, SetUpTurnsTheCameraAndPlacesTheCraftMidScreen) {
  LevelRun run("", {{"web", 1}});
  const rt::Camera& cam = run.world().camera();
  EXPECT_EQ(cam.L, 360);
  EXPECT_EQ(cam.T, -160);
  EXPECT_EQ(cam.angle, 90);
  EXPECT_EQ(run.craft().x, 400);
  EXPECT_EQ(run.craft().y, 240);
  EXPECT_EQ(run.state().web, 0);
  EXPECT_EQ(run.count("obj_jugador"), 1);
}

TEST(LevelCamera, CoursesScrollFourPixelsAFrameAndBossLevelsStandStill) {
  struct Case {
    double nivel;
    double L_after_one, L_after_ten;
    double layer_speeds[3];
  } cases[] = {
      {1, 364, 400, {0, 0, -1}},   {6, 364, 400, {0, 0, -1}},    {101, 364, 400, {0, 0, -1}},
      {5, 360, 360, {-2, -4, -6}}, {10, 360, 360, {-2, -4, -6}}, {200, 360, 360, {-2, -4, -6}},
  };
  // The scene names its landscape; the controller keeps those images and sets the offsets.
  const char* landscape =
      "background 0 bg_snow_0 0 0\nbackground 1 bg_snow_1 0 0\nbackground 2 bg_snow_2 0 0\n";
  for (const auto& c : cases) {
    LevelRun run(landscape, {}, c.nivel);
    run.step();
    EXPECT_EQ(run.L(), c.L_after_one) << "level " << c.nivel;
    run.frames(9);
    EXPECT_EQ(run.L(), c.L_after_ten) << "level " << c.nivel;
    const auto& layers = run.world().backgrounds();
    const char* images[] = {"bg_snow_0", "bg_snow_1", "bg_snow_2"};
    const double offsets[] = {0, 200, 0};
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(layers[i].image, images[i]);
      EXPECT_TRUE(layers[i].visible);
      EXPECT_EQ(layers[i].y, offsets[i]);
      EXPECT_EQ(layers[i].hspeed, c.layer_speeds[i]) << "level " << c.nivel << " layer " << i;
    }
  }
}

TEST(LevelCamera, CoinDisplayReadsUprightAtTheBottomOfTheScreen) {
  LevelRun run("", {{"monedas", 42}});
  run.step();
  const auto& list = run.world().draw_list();
  int texts = 0;
  for (const auto& cmd : list.cmds) {
    if (cmd.type != rt::DrawCmd::Type::Text) continue;
    const rt::TextCmd& t = list.text_of(cmd);
    if (t.text != "42") continue;
    EXPECT_EQ(t.angle, -90);
    EXPECT_EQ(t.y, 255);
    // The black shadow first, then the white text 2 px further up the course.
    EXPECT_EQ(t.x, texts == 0 ? run.L() - 120 : run.L() - 118);
    EXPECT_EQ(t.colour, texts == 0 ? rt::colour::black : rt::colour::white);
    ++texts;
  }
  EXPECT_EQ(texts, 2);
}

// In frame 1 the left edge is 364, so the retire line L - 450 lies at x = -86.
TEST(RetireAndDrift, PickupsAndHazardsRetireOnceMoreThan450PxBehind) {
  struct Case {
    const char* kind;
    double x;
    int left;
  } cases[] = {
      {"obj_monedas", -87, 0},       {"obj_monedas", -86, 1},  {"obj_roca", -87, 0},
      {"obj_roca", -86, 1},          {"obj_web", -87, 0},      {"obj_bomba_area", -87, 0},
      {"obj_caja_powerups", -87, 0}, {"obj_roca_360", -87, 0},
  };
  for (const auto& c : cases) {
    LevelRun run("place " + std::string(c.kind) + " " + std::to_string(c.x) + " 240\n");
    run.step();
    EXPECT_EQ(run.count(c.kind), c.left) << c.kind << " at " << c.x;
    // Retiring runs no destruction handler: no explosion, and a crate leaves no skill box.
    EXPECT_EQ(run.count("obj_explosion"), 0) << c.kind;
    EXPECT_EQ(run.count("obj_caja"), 0) << c.kind;
  }
}

TEST(RetireAndDrift, OnBossLevelsPickupsDriftDownTheScreen) {
  for (double nivel : {5.0, 6.0}) {
    LevelRun run("place obj_monedas 900 100\nplace obj_roca_360 900 300\n", {}, nivel);
    run.frames(10);
    const double expected = nivel == 5 ? 880 : 900;
    EXPECT_EQ(run.first("obj_monedas")->x, expected) << "level " << nivel;
    EXPECT_EQ(run.first("obj_roca_360")->x, expected) << "level " << nivel;
  }
}

}  // namespace
}  // namespace updraft::testing
