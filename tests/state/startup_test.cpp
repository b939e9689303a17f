/*
 * Checks what happens as the game opens: which tracking identifier a system gets, what repeats on
 * each opening of the menu and what happens once, and that the save file is read before anything
 * is written to it. The tests run headless sessions and look at the game state, at the logged
 * analytics and ad calls, and at data.ini in a temporary folder. Those that need stored progress
 * write the file before the session is built, because loading happens while the first scene opens.
 */
#include "state/startup.h"

#include <gtest/gtest.h>

#include "screens/screen_session.h"
#include "state/config.h"
#include "state/temp_dir.h"

namespace updraft {
namespace {

using testing::at_scene;
using testing::Screen;

// Just the Android identifier is set, so the empty result for iOS shows that one system's value is
// not lent to another. Any other system gets "0", which is also what the headless session passes
// to analytics in the next test.
TEST(StartUp, TrackingIdentifierBySystem) {
  Config c;
  c.analytics_tracking_android = "UA-7";
  EXPECT_EQ(tracking_id_for(rt::OperatingSystem::Android, c), "UA-7");
  EXPECT_EQ(tracking_id_for(rt::OperatingSystem::IOS, c), "");
  EXPECT_EQ(tracking_id_for(rt::OperatingSystem::Other, c), "0");
}

TEST(StartUp, EachMenuOpeningStartsAnalyticsAndReloadsButTheBannerComesOnce) {
  Screen s(at_scene("room_menu"));
  EXPECT_EQ(s.state().analiticas_version, "Version 2.7.5");
  s.frame();
  s.world().goto_scene("room_seleccion_avion");
  s.frame();
  // Values no fresh menu would have, so that the 0 and 1 checked after Backspace must come from
  // the menu loading again.
  s.state().nivel = 12;
  s.state().avion = 5;
  s.key_released(rt::Key::Backspace);
  ASSERT_EQ(s.scene(), "room_menu");
  EXPECT_EQ(s.state().nivel, 0);
  EXPECT_EQ(s.state().avion, 1);

  const auto starts = Screen::calls(s.s.analytics_log, "start");
  // One start for the first opening and one for the return from plane selection, while the banner
  // below is added a single time.
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(starts[0], (std::vector<std::string>{"0", "0"}));
  const auto views = Screen::calls(s.s.analytics_log, "screen_view");
  EXPECT_EQ(views, (std::vector<std::vector<std::string>>{{"GameStart"}, {"GameStart"}}));
  EXPECT_EQ(Screen::calls(s.s.ads_log, "add_banner").size(), 1u);
}

TEST(StartUp, AStoredLanguageOfZeroIsLoadedThenSetFromTheDeviceByTheLanguagesButton) {
  updraft::testing::TempDir dir;
  // A stored 0 counts as a value for the load, so the device's language is not taken at that
  // point.
  dir.write("data.ini", "[SEC3]\nglobal.language=0\n");
  HeadlessConfig cfg = at_scene("room_menu");
  cfg.data_dir = dir.path();
  cfg.locale = "fr";
  Screen s(cfg);
  // The play button, made first, loaded 0; the languages button, made after it, took French.
  EXPECT_EQ(s.state().language, 3);
}

// A game that opens anywhere but the menu reads the save file before its clock's first save, so
// the player's progress is never written over with defaults.
struct FirstScene {
  const char* name;
  const char* scene;       // or empty for a level file
  const char* level_file;  // a layout under the fixtures
};

class FirstScenes : public ::testing::TestWithParam<FirstScene> {};

// The coins and stage stored here differ from the defaults of 0 and 1. If the clock saved before
// the file was read, those defaults would replace them both in memory and on disk, which is why
// both are checked.
TEST_P(FirstScenes, KeepTheSavedProgress) {
  updraft::testing::TempDir dir;
  dir.write("data.ini", "[SEC1]\nglobal.monedas=250\n[SEC2]\nglobal.stage=7\n");
  HeadlessConfig cfg;
  // Exactly one of the two strings is filled in each row; the empty one leaves the session's own
  // setting alone.
  if (*GetParam().scene) cfg.game.first_scene = GetParam().scene;
  if (*GetParam().level_file) {
    cfg.game.level_file = std::string(UPDRAFT_FIXTURE_DIR) + "/" + GetParam().level_file;
  }
  cfg.data_dir = dir.path();
  HeadlessSession s(cfg);
  // The clock is made on frame 1 and ticks every 60 frames, so the saves fall on frames 61 and
  // 121.
  s.run(130);  // two clock saves
  EXPECT_EQ(s.state().monedas, 250);
  EXPECT_EQ(s.state().stage, 7);
  const std::string saved = dir.read("data.ini");
  EXPECT_NE(saved.find("global.monedas=250"), std::string::npos) << saved;
  EXPECT_NE(saved.find("global.stage=7"), std::string::npos) << saved;
}

INSTANTIATE_TEST_SUITE_P(All, FirstScenes,
                         ::testing::Values(FirstScene{"menu", "room_menu", ""},
                                           FirstScene{"level_select", "room_seleccion_nivel", ""},
                                           FirstScene{"plane_select", "room_seleccion_avion", ""},
                                           FirstScene{"level", "room_nivel_001", ""},
                                           FirstScene{"level_file", "",
                                                      "levels/room_test_llano.scene"},
                                           FirstScene{"result", "room_nivel_NO_completado", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace updraft
