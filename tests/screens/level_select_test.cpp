/*
 * Checks the level selection screen in two layers. The pure functions for the camera's start, its
 * limits and the tile numbers are tested with plain values, then whole sessions show how stage,
 * camera and touches work together. Stage decides which tiles are open and where the camera
 * starts; a release chooses a tile only if the camera is where it stood when the finger came down.
 */
#include "screens/level_select.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "screens/screen_session.h"

namespace updraft {
namespace {

using testing::at_scene;
using testing::Screen;

struct Start {
  double stage, top;
};

class CameraStart : public ::testing::TestWithParam<Start> {};

// Beyond level 10 the start is 85 times the number of begun groups of five: stage 11 is in the
// first group and gives 85, stage 16 is in the second and gives 170. The count stops at 38, so
// stage 500 starts at 3230 like stage 196, and stages below 1 start at 0.
TEST_P(CameraStart, Moves85PxForEachFifthLevelBeyondTen) {
  EXPECT_EQ(camara_inicial(GetParam().stage), GetParam().top);
}

INSTANTIATE_TEST_SUITE_P(, CameraStart,
                         ::testing::Values(Start{1, 0}, Start{10, 0}, Start{11, 85}, Start{15, 85},
                                           Start{16, 170}, Start{20, 170}, Start{100, 18 * 85},
                                           Start{101, 19 * 85}, Start{111, 21 * 85},
                                           Start{115, 21 * 85}, Start{196, 38 * 85},
                                           Start{500, 38 * 85}, Start{0, 0}, Start{-4, 0}));

struct Limit {
  double before, after;
};

class CameraLimits : public ::testing::TestWithParam<Limit> {};

// Between 0 and 1800 the camera is left alone. Outside, one call either moves it a whole pixel
// back, even past the edge as from -0.5 to 0.5, or cuts it to the hard range of -20 to 1820
// without the extra pixel, as from -50 to -20.
TEST_P(CameraLimits, CreepBackOnePixelAndNeverPassTheHardRange) {
  EXPECT_EQ(limitar_camara(GetParam().before), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(, CameraLimits,
                         ::testing::Values(Limit{0, 0}, Limit{900, 900}, Limit{1800, 1800},
                                           Limit{-1, 0}, Limit{-0.5, 0.5}, Limit{-20, -19},
                                           Limit{-50, -20}, Limit{1801, 1800}, Limit{1820, 1819},
                                           Limit{3230, 1820}));

// The digits are decimal despite the leading zero, so 042 is 42. Names without a number, with a
// stray letter or with another prefix give 0, which is no tile's number.
TEST(LevelTiles, TakeTheirNumberFromTheirName) {
  EXPECT_EQ(numero_de_casilla("obj_seleccion_nivel_042"), 42);
  EXPECT_EQ(numero_de_casilla("obj_seleccion_nivel_150"), 150);
  EXPECT_EQ(numero_de_casilla("obj_seleccion_nivel"), 0);
  EXPECT_EQ(numero_de_casilla("obj_seleccion_nivel_4x2"), 0);
  EXPECT_EQ(numero_de_casilla("obj_nivel_042"), 0);
}

std::string tile(int n) {
  char name[32];
  std::snprintf(name, sizeof name, "obj_seleccion_nivel_%03d", n);
  return name;
}

// The layout and the camera rules together: wherever stage stands, once the camera has settled
// the tile of the next level to play is on screen, below the banner and above the coin total.
TEST(LevelSelectLayout, TheNextLevelRestsInViewForEveryStage) {
  for (int stage = 1; stage <= kLevelTiles; ++stage) {
    Screen s(at_scene("room_seleccion_nivel", {{"stage", stage}}));
    // Enough for the longest way back: stage 130 starts at 24 * 85 = 2040, the first limit cuts
    // that to 1820, and 20 steps of one pixel reach 1800.
    s.frames(21);
    const double top = s.world().camera().T;
    ASSERT_GE(top, kCameraRestMin) << stage;
    ASSERT_LE(top, kCameraRestMax) << stage;
    const rt::Entity* t = s.first(tile(stage));
    ASSERT_NE(t, nullptr);
    EXPECT_GE(t->y - top, 90) << "stage " << stage;
    EXPECT_LE(t->y - top, 720) << "stage " << stage;
  }
}

// Screen position of a tile under the current camera.
double screen_y(Screen& s, int n) {
  // Touches are given in screen coordinates, while a tile's y belongs to the scene. The result is
  // out of date as soon as the camera moves.
  return s.first(tile(n))->y - s.world().camera().T;
}

TEST(LevelSelect, WithStageOneOnlyTheFirstTilePulsesOpenAndTheRestAreLocked) {
  Screen s(at_scene("room_seleccion_nivel", {{"stage", 1}}));
  s.frames(5);
  EXPECT_EQ(s.first(tile(1))->frame, 1);
  EXPECT_LT(s.first(tile(1))->xscale, 1);
  EXPECT_EQ(s.first(tile(2))->frame, 2);
  EXPECT_EQ(s.first(tile(2))->alpha, 0.25);
  EXPECT_EQ(s.first(tile(2))->xscale, 1);
  // The lock is drawn over each locked tile instead of its number.
  EXPECT_EQ(s.sprites("spr_seleccion_nivel_candado").size(), 149u);
  EXPECT_EQ(s.texts("1").size(), 2u);
  EXPECT_TRUE(s.texts("2").empty());
}

TEST(LevelSelect, ATapOnAnOpenTileChoosesItAndItsExplosionLeadsToPlaneSelection) {
  Screen s(at_scene("room_seleccion_nivel", {{"stage", 3}}));
  s.frame();
  const rt::Entity* two = s.first(tile(2));
  // Copied before the touch, because the release removes the tile; for the same reason the tile is
  // looked up again after each step.
  const double x = two->x, y = screen_y(s, 2);
  s.press(x, y);
  EXPECT_EQ(s.first(tile(2))->alpha, 0.5);
  s.release();
  EXPECT_EQ(s.state().nivel, 2);
  EXPECT_EQ(s.first(tile(2)), nullptr);
  EXPECT_EQ(s.count("obj_seleccion_nivel_explosion"), 1);
  EXPECT_FALSE(Screen::calls(s.s.audio_log, "play").empty());
  s.frames(11);
  EXPECT_EQ(s.scene(), "room_seleccion_avion");
}

TEST(LevelSelect, ALockedTileShowsNoFeedbackAndCannotBeChosen) {
  Screen s(at_scene("room_seleccion_nivel", {{"stage", 1}}));
  s.frame();
  const double x = s.first(tile(2))->x, y = screen_y(s, 2);
  s.press(x, y);
  EXPECT_EQ(s.first(tile(2))->alpha, 0.25);
  s.release();
  EXPECT_EQ(s.state().nivel, 0);
  EXPECT_NE(s.first(tile(2)), nullptr);
}

// Stage 40 starts the camera at 6 * 85 = 510, well inside its resting range, so the drag alone
// moves it.
TEST(LevelSelect, ADragThatEndsOverATileChoosesNothing) {
  Screen s(at_scene("room_seleccion_nivel", {{"stage", 40}}));
  s.frame();
  const double x = s.first(tile(36))->x;
  const double y = screen_y(s, 36);
  const double top = s.world().camera().T;
  s.press(x, y + 20);
  s.move(x, y);  // the finger moves up 20 px, the camera down 20 px
  EXPECT_EQ(s.world().camera().T, top + 20);
  s.release();
  EXPECT_EQ(s.state().nivel, 0);
}

// Having moved does not spoil a touch: the camera goes 30 px down and back again, and the release
// counts as a tap.
TEST(LevelSelect, ADragBackToWhereTheCameraStoodStillChooses) {
  Screen s(at_scene("room_seleccion_nivel", {{"stage", 40}}));
  s.frame();
  const double x = s.first(tile(36))->x;
  const double y = screen_y(s, 36);
  s.press(x, y);
  s.move(x, y - 30);
  s.move(x, y);
  s.release();
  EXPECT_EQ(s.state().nivel, 36);
}

// The finger moves 100 px down, but the camera stops at -20. It then gains one pixel a frame, and
// the last five frames show that it stays at 0.
TEST(LevelSelect, DraggingPastTheTopStops20PxBeyondAndCreepsBack) {
  Screen s(at_scene("room_seleccion_nivel", {{"stage", 1}}));
  s.frame();
  s.press(240, 300);
  s.move(240, 400);
  EXPECT_EQ(s.world().camera().T, -20);
  s.frames(10);  // the finger is still down: the camera creeps back all the same
  EXPECT_EQ(s.world().camera().T, -10);
  s.release();
  s.frames(10);
  EXPECT_EQ(s.world().camera().T, 0);
  s.frames(5);
  EXPECT_EQ(s.world().camera().T, 0);
}

TEST(LevelSelect, ATapWhileTheCameraCreepsBackChoosesNothing) {
  Screen s(at_scene("room_seleccion_nivel", {{"stage", 130}}));  // starts at 1820
  s.frame();
  const double x = s.first(tile(126))->x, y = screen_y(s, 126);
  s.tap(x, y);
  EXPECT_EQ(s.state().nivel, 0);
}

// F2 lowers stage and F1 raises it, each on release. The second entry in the scene log is the
// screen opened again, which also places the camera anew: stage 12 gives 85.
TEST(LevelSelect, DeveloperKeysMoveStageSaveAndReopenTheScreen) {
  Screen s(at_scene("room_seleccion_nivel", {{"stage", 1}}));
  s.frame();
  s.key_released(rt::Key::F2);
  EXPECT_EQ(s.state().stage, 0);
  s.s.ini().open("data.ini");
  EXPECT_EQ(s.s.ini().read_real("SEC2", "global.stage", -99), 0);
  s.s.ini().close();
  EXPECT_EQ(s.world().scene_log().size(), 2u);
  s.frame();
  EXPECT_EQ(s.first(tile(1))->frame, 2);  // every tile locked
  for (int i = 0; i < 12; ++i) s.key_released(rt::Key::F1);
  EXPECT_EQ(s.state().stage, 12);
  EXPECT_EQ(s.world().camera().T, 85);
}

}  // namespace
}  // namespace updraft
