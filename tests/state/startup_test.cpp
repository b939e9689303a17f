#include "state/startup.h"

#include <gtest/gtest.h>

#include "screens/screen_session.h"
#include "state/config.h"
#include "state/temp_dir.h"

namespace updraft {
namespace {

using testing::at_scene;
using testing::Screen;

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
  s.state().nivel = 12;
  s.state().avion = 5;
  s.key_released(rt::Key::Backspace);
  ASSERT_EQ(s.scene(), "room_menu");
  EXPECT_EQ(s.state().nivel, 0);
  EXPECT_EQ(s.state().avion, 1);

  const auto starts = Screen::calls(s.s.analytics_log, "start");
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(starts[0], (std::vector<std::string>{"0", "0"}));
  const auto views = Screen::calls(s.s.analytics_log, "screen_view");
  EXPECT_EQ(views, (std::vector<std::vector<std::string>>{{"GameStart"}, {"GameStart"}}));
  EXPECT_EQ(Screen::calls(s.s.ads_log, "add_banner").size(), 1u);
}

TEST(StartUp, AStoredLanguageOfZeroIsLoadedThenSetFromTheDeviceByTheLanguagesButton) {
  updraft::testing::TempDir dir;
  dir.write("data.ini", "[SEC3]\nglobal.language=0\n");
  HeadlessConfig cfg = at_scene("room_menu");
  cfg.data_dir = dir.path();
  cfg.locale = "fr";
  Screen s(cfg);
  // The play button, made first, loaded 0; the languages button, made after it, took French.
  EXPECT_EQ(s.state().language, 3);
}

}  // namespace
}  // namespace updraft
