/*
 * Checks the banner's size and place and when interstitials are loaded and shown. Most tests open
 * a screen in a simulated session, act on it through objects, frames or taps, and compare the
 * advert calls recorded in ads_log, whose arguments are kept as text. Where only the calls of one
 * action matter, the log is cleared just before it, because opening the screen may have recorded
 * some already.
 */
#include "ads/adverts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/banner.h"
#include "screens/screen_session.h"
#include "state/temp_dir.h"

namespace updraft {
namespace {

using testing::at_scene;
using testing::Screen;
using Args = std::vector<std::string>;

struct Size {
  int device_kind, size_kind;
};

class BannerSize : public ::testing::TestWithParam<Size> {};

TEST_P(BannerSize, IsThreeForDeviceKindTwoAndOneForEveryOther) {
  Screen s(at_scene("room_nivel_completado"));
  s.s.device().kind = GetParam().device_kind;
  s.s.ads_log.calls.clear();
  // Creating the object is enough to record the call; no frame has to run.
  s.world().create(kAddBannerKind, 0, 0);
  const auto added = Screen::calls(s.s.ads_log, "add_banner");
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0],
            (Args{s.state().config.ad_banner_android, std::to_string(GetParam().size_kind)}));
}

// Kinds 1 and 3 lie on either side of 2, so a comparison such as "2 or more" in place of equality
// would fail here.
INSTANTIATE_TEST_SUITE_P(, BannerSize,
                         ::testing::Values(Size{2, 3}, Size{1, 1}, Size{3, 1}, Size{0, 1}));

struct Centre {
  double display, banner, x;
};

class BannerCentre : public ::testing::TestWithParam<Centre> {};

TEST_P(BannerCentre, CentresTheBannerOnTheDisplayEvenWhenWider) {
  EXPECT_EQ(banner_shown_x(GetParam().display, GetParam().banner), GetParam().x);
}

// The left edge is half the difference of the widths: (480 - 320) / 2 = 80, and (300 - 468) / 2 =
// -84 for a banner that overhangs both sides equally. Halves of whole numbers are exact in a
// double, so plain equality holds.
INSTANTIATE_TEST_SUITE_P(, BannerCentre,
                         ::testing::Values(Centre{480, 320, 80}, Centre{1080, 728, 176},
                                           Centre{300, 468, -84}, Centre{320, 320, 0}));

TEST(Banner, TheMenuTypeScreensPlaceItAtTheTopCentreEveryFrame) {
  for (const char* scene : {"room_menu", "room_seleccion_nivel", "room_seleccion_avion",
                            "room_nivel_completado", "room_nivel_NO_completado"}) {
    Screen s(at_scene(scene));
    s.s.device().width = 200;  // narrower than the 320 px banner of the recording client
    s.s.ads_log.calls.clear();
    // Three frames must give three equal calls, each at (200 - 320) / 2 = -60.
    s.frames(3);
    EXPECT_EQ(Screen::calls(s.s.ads_log, "move_banner"), (std::vector<Args>(3, Args{"-60", "0"})))
        << scene;
  }
}

TEST(Banner, HidingMovesItOffTheScreen) {
  Screen s(at_scene("room_nivel_completado"));
  s.s.ads_log.calls.clear();
  // No frame runs after this, since the screen places its banner again on each frame and would add
  // a call of its own.
  script_ocultar_banner(s.world());
  EXPECT_EQ(Screen::calls(s.s.ads_log, "move_banner"), std::vector<Args>{(Args{"-500", "-500"})});
}

TEST(Adverts, EveryAdvertStartsTheClientWithTheSystemsUnitsIOSOrElseAndroid) {
  Screen s(at_scene("room_nivel_completado"));
  const Config& c = s.state().config;
  s.s.ads_log.calls.clear();
  s.world().create(kShowInterstitialKind, 0, 0);
  EXPECT_EQ(s.state().bannerId, c.ad_banner_android);
  // The system changes within one session, so the second advert shows that the units are chosen
  // anew each time and not kept from the first.
  s.s.device().system = rt::OperatingSystem::IOS;
  s.world().create(kShowInterstitialKind, 0, 0);
  EXPECT_EQ(s.state().bannerId, c.ad_banner_ios);
  EXPECT_EQ(Screen::calls(s.s.ads_log, "start"),
            (std::vector<Args>{{c.ad_interstitial_android}, {c.ad_interstitial_ios}}));
  EXPECT_EQ(Screen::calls(s.s.ads_log, "show_interstitial").size(), 2u);
  EXPECT_EQ(s.count(kShowInterstitialKind), 0);  // each removes itself at once
}

TEST(Adverts, EveryOpeningOfPlaneSelectionAsksForAnInterstitial) {
  Screen s(at_scene("room_nivel_completado"));
  s.frames(60);
  s.tap(240, 470);  // Next Level
  EXPECT_EQ(s.scene(), "room_seleccion_avion");
  s.key_pressed(rt::Key::F4);  // the coin keys reopen the screen too
  s.world().goto_scene("room_nivel_NO_completado");
  s.frames(61);
  s.tap(240, 470);  // Repeat
  EXPECT_EQ(s.scene(), "room_seleccion_avion");
  // One load for each opening: Next Level, the F4 key and Repeat. The log is not cleared in this
  // test, so a load asked for by a results screen would break the count as well.
  EXPECT_EQ(Screen::calls(s.s.ads_log, "load_interstitial").size(), 3u);
}

// The counters are saved, so the cadence carries over from one run of the game to the next.
TEST(Adverts, TheCountersSurviveARestartOfTheGame) {
  updraft::testing::TempDir dir;
  // Each call builds a new session on the same folder, so the counts of earlier runs can reach it
  // only through what was saved there. The folder is declared outside so that it outlives them
  // all.
  auto run = [&](const char* result) {
    HeadlessConfig cfg = at_scene("room_menu");
    cfg.data_dir = dir.path();
    Screen s(cfg);
    s.world().goto_scene(result);
    s.frame();
    return Screen::calls(s.s.ads_log, "show_interstitial").size();
  };
  // The advert shows on the second completed level (the fourth run) and on the fourth failed one
  // (the sixth run). The two results are interleaved, so each has to keep its place while the
  // other is played.
  EXPECT_EQ(run("room_nivel_completado"), 0u);
  EXPECT_EQ(run("room_nivel_NO_completado"), 0u);
  EXPECT_EQ(run("room_nivel_NO_completado"), 0u);
  EXPECT_EQ(run("room_nivel_completado"), 1u);
  EXPECT_EQ(run("room_nivel_NO_completado"), 0u);
  EXPECT_EQ(run("room_nivel_NO_completado"), 1u);
}

}  // namespace
}  // namespace updraft
