/*
 * Checks which scene a level number leads to, first by calling escena_del_nivel directly, then by
 * touching the overlay scene in a headless session. An empty string in either table means the
 * number has no scene: the function returns it as such, and the overlay stays open. The remaining
 * tests read the overlay's draw list over a run of frames to time its blinking label, and leave it
 * with Backspace.
 */
#include "state/level_launch.h"

#include <gtest/gtest.h>

#include "runtime/scene.h"
#include "screens/screen_session.h"

namespace updraft {
namespace {

using testing::Screen;

struct Launch {
  double nivel;
  const char* scene;
};

class LaunchTable : public ::testing::TestWithParam<Launch> {};

TEST_P(LaunchTable, NamesTheSceneOfTheLevel) {
  EXPECT_EQ(escena_del_nivel(GetParam().nivel), GetParam().scene);
}

// The rows sit on the edges of the ranges. 1, 42 and 100 show the zero padding to three digits,
// 101 and 131 lead to the menu, and 102 and 107 fall in a gap before levels resume at 108. Zero,
// negatives, numbers past 131 and the fraction 12.5 give no scene.
INSTANTIATE_TEST_SUITE_P(
    , LaunchTable,
    ::testing::Values(Launch{1, "room_nivel_001"}, Launch{42, "room_nivel_042"},
                      Launch{100, "room_nivel_100"}, Launch{101, "room_menu"}, Launch{102, ""},
                      Launch{107, ""}, Launch{108, "room_nivel_108"}, Launch{130, "room_nivel_130"},
                      Launch{131, "room_menu"}, Launch{0, ""}, Launch{-3, ""}, Launch{132, ""},
                      Launch{150, ""}, Launch{12.5, ""}));

// The overlay alone in a scene, as the plane selection screen leaves it.
HeadlessConfig overlay_scene(double nivel) {
  HeadlessConfig cfg;
  cfg.game.scene_file = std::string(UPDRAFT_FIXTURE_DIR) + "/screens/room_overlay.scene";
  // The 250 coins are what the drawing test later looks for as the text "250".
  cfg.sets = {{"nivel", nivel}, {"monedas", 250}};
  return cfg;
}

// A stand-in level scene, so that the launch does not depend on any course's contents.
void add_level_scene(Screen& s, const std::string& name) {
  rt::SceneDef level;
  level.name = name;
  level.width = 2000;
  s.s.game().scenes().add(level);
}

struct OverlayTap {
  double nivel;
  const char* opens;  // "" stays on the overlay
};

class OverlayLaunch : public ::testing::TestWithParam<OverlayTap> {};

TEST_P(OverlayLaunch, AReleaseAnywhereOpensTheLevelsScene) {
  Screen s(overlay_scene(GetParam().nivel));
  add_level_scene(s, "room_nivel_001");
  add_level_scene(s, "room_nivel_108");
  s.frames(3);
  // A point near a corner, well away from any centre, because the release must count wherever it
  // lands.
  s.tap(10, 790);
  s.frame();
  // An empty `opens` becomes the overlay's own name, so a number without a scene is checked by the
  // same comparison.
  const std::string expected = *GetParam().opens ? GetParam().opens : "room_overlay";
  EXPECT_EQ(s.scene(), expected);
}

INSTANTIATE_TEST_SUITE_P(, OverlayLaunch,
                         ::testing::Values(OverlayTap{1, "room_nivel_001"},
                                           OverlayTap{108, "room_nivel_108"},
                                           OverlayTap{101, "room_menu"},
                                           OverlayTap{131, "room_menu"}, OverlayTap{104, ""},
                                           OverlayTap{0, ""}));

TEST(Overlay, BlacksOutTheScreenAndBlinksItsLabelShownFirst) {
  Screen s(overlay_scene(104));
  auto label_shown = [&] { return s.texts("Touch to start").size() == 1; };
  s.frame();
  ASSERT_TRUE(label_shown());
  const rt::DrawList& list = s.world().draw_list();
  // The veil has to be the first command: later commands paint over it, so the label and coins
  // stay visible.
  ASSERT_EQ(list.cmds.front().type, rt::DrawCmd::Type::Rect);
  const rt::RectCmd& veil = list.rect_of(list.cmds.front());
  EXPECT_EQ(veil.x1, -1800);
  EXPECT_EQ(veil.y2, 1800);
  EXPECT_EQ(veil.colour, rt::colour::black);
  EXPECT_EQ(s.texts("250").size(), 1u);  // the coin total, without a shadow
  s.frames(28);                          // frame 29: still within the first half second
  EXPECT_TRUE(label_shown());
  // Frame 31 falls in the hidden half of the blink, and 30 frames later, at frame 61, the label is
  // back.
  s.frames(2);
  EXPECT_FALSE(label_shown());
  s.frames(30);
  EXPECT_TRUE(label_shown());
}

TEST(Overlay, BackspaceLeavesItForTheMenu) {
  Screen s(overlay_scene(104));
  s.key_released(rt::Key::Backspace);
  EXPECT_EQ(s.scene(), "room_menu");
}

}  // namespace
}  // namespace updraft
