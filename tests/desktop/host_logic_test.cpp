// The host's decisions that need no window: the fixed-step clock, finger and key events into
// logic frames, the web address filter, the device language, and the advert and analytics
// stand-ins' log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runtime/analytics_log.h"
#include "runtime/sdl/advert_stand_in.h"
#include "runtime/sdl/fixed_step.h"
#include "runtime/sdl/game_pads.h"
#include "runtime/sdl/input_collector.h"
#include "runtime/sdl/sdl_device.h"
#include "runtime/sdl/shown_picture.h"
#include "runtime/sdl/url_filter.h"
#include "state/temp_dir.h"
#include "support/size_limit.h"

namespace updraft::sdl {
namespace {

TEST(FixedStep, RunsSixtyFramesASecondAndCapsTheCatchUp) {
  constexpr uint64_t kHz = 1000;  // a millisecond clock, where 1/60 s is not a whole tick
  struct Case {
    uint64_t elapsed, carry;
    int frames;
    uint64_t carry_after;
  } cases[] = {
      {0, 0, 0, 0},
      {16, 0, 0, 960},    // 16 ms is just short of a frame
      {17, 0, 1, 20},     // 17 ms: one frame and 1/3 ms over
      {16, 960, 1, 920},  // the carried 16 ms completes a frame
      {50, 0, 3, 0},      // exactly three frames
      {66, 0, 3, 960},
      {67, 0, 4, 20},               // four frames, the cap
      {84, 0, kMaxCatchUp, 0},      // past the cap: the backlog is dropped
      {5000, 999, kMaxCatchUp, 0},  // a five-second stall
  };
  for (const Case& c : cases) {
    const FixedSteps s = fixed_steps(c.elapsed, c.carry, kHz);
    EXPECT_EQ(s.frames, c.frames) << c.elapsed << " ms, carry " << c.carry;
    EXPECT_EQ(s.carry, c.carry_after) << c.elapsed << " ms, carry " << c.carry;
  }
  // A second of 16 ms and 17 ms display frames runs exactly 60 logic frames: nothing drifts.
  uint64_t carry = 0;
  int frames = 0;
  for (int i = 0; i < 60; ++i) {
    const FixedSteps s = fixed_steps(i % 3 == 2 ? 18 : 16, carry, kHz);
    frames += s.frames;
    carry = s.carry;
  }
  EXPECT_EQ(frames, 60);
  EXPECT_EQ(carry, 0u);
}

TEST(ShownPicture, DrawsOnlyWhatTheWindowDoesNotShowYet) {
  ShownPicture shown;
  EXPECT_TRUE(shown.needs_drawing(0, 480, 800));  // nothing on show yet
  shown.drawn(3, 480, 800);
  struct Case {
    uint64_t logic_frames;
    int w, h;
    bool draws;
  } cases[] = {
      {3, 480, 800, false},  // the same game at the same size: the window shows it already
      {4, 480, 800, true},   // a logic frame ran
      {3, 481, 800, true},   // the output is another size
      {3, 480, 799, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shown.needs_drawing(c.logic_frames, c.w, c.h), c.draws)
        << c.logic_frames << " frames at " << c.w << " x " << c.h;
  }
  // Asked for, a picture is drawn even of the same game, and only once.
  shown.redraw();
  EXPECT_TRUE(shown.needs_drawing(3, 480, 800));
  shown.drawn(3, 480, 800);
  EXPECT_FALSE(shown.needs_drawing(3, 480, 800));
}

TEST(InputCollector, EveryEdgeReachesItsOwnLogicFrame) {
  InputCollector in;
  // A tap shorter than a frame: the press in one frame, the release in the next.
  in.finger_down(10, 20);
  in.finger_move(12, 22);
  in.finger_up(14, 24);
  in.key_down(rt::Key::Space);
  rt::Input a = in.take_frame();
  EXPECT_TRUE(a.pressed && a.held && !a.released);
  EXPECT_EQ(a.screen_x, 12);
  EXPECT_TRUE(a.key_pressed(rt::Key::Space));
  rt::Input b = in.take_frame();
  EXPECT_TRUE(!b.pressed && !b.held && b.released);
  EXPECT_EQ(b.screen_y, 24);
  EXPECT_FALSE(b.key_pressed(rt::Key::Space));
  // Nothing new: the finger stays up where it was, with no edges.
  rt::Input c = in.take_frame();
  EXPECT_TRUE(!c.pressed && !c.held && !c.released);
  EXPECT_EQ(c.screen_x, 14);
  // Held across frames, following the moves; lifted when the window lets it go.
  in.finger_down(100, 100);
  EXPECT_TRUE(in.take_frame().pressed);
  in.finger_move(150, 160);
  rt::Input d = in.take_frame();
  EXPECT_TRUE(d.held && !d.pressed);
  EXPECT_EQ(d.screen_x, 150);
  in.lift_finger();
  rt::Input e = in.take_frame();
  EXPECT_TRUE(e.released && !e.held);
  EXPECT_EQ(e.screen_y, 160);
  // A second button-up without a down is ignored.
  in.finger_up(0, 0);
  EXPECT_FALSE(in.take_frame().released);
}

// A key is held from its down to its up, across frames; one that went down and up between two
// frames arrives with both edges and not held. Losing the keys lets go of the held ones and the
// stick.
TEST(InputCollector, KeysAreHeldUntilTheirUpAndLetGoWhenLost) {
  InputCollector in;
  in.key_down(rt::Key::W);
  in.key_down(rt::Key::X);
  in.key_up(rt::Key::X);
  in.stick(-16, 5);
  const rt::Input a = in.take_frame();
  EXPECT_TRUE(a.key_pressed(rt::Key::W) && a.key_held(rt::Key::W));
  EXPECT_TRUE(a.key_pressed(rt::Key::X) && a.key_released(rt::Key::X));
  EXPECT_FALSE(a.key_held(rt::Key::X));
  const rt::Input b = in.take_frame();
  EXPECT_TRUE(b.key_held(rt::Key::W) && !b.key_pressed(rt::Key::W));
  EXPECT_EQ(b.stick_x, -16);
  EXPECT_EQ(b.stick_y, 5);
  in.lift_keys();
  const rt::Input c = in.take_frame();
  EXPECT_TRUE(c.key_released(rt::Key::W));
  EXPECT_EQ(c.keys_held, 0u);
  EXPECT_EQ(c.stick_x, 0);
  EXPECT_EQ(c.stick_y, 0);
}

// A stick at rest, or resting a little off centre, is still; past the dead zone the smallest
// push is one step, and the ends of its travel, either way, are the whole stick.
TEST(GamePads, StickAxesAreWholeStepsPastADeadZone) {
  struct Case {
    int axis, steps;
  } cases[] = {{0, 0},     {6000, 0},   {-6000, 0},    {6001, 1},    {-6001, -1},
               {19384, 8}, {32767, 16}, {-32768, -16}, {-32767, -16}};
  for (const Case& c : cases) EXPECT_EQ(stick_steps(c.axis), c.steps) << c.axis;
}

TEST(UrlFilter, OnlyPlainWebAddressesPass) {
  struct Case {
    const char* url;
    bool ok;
  } cases[] = {
      {"https://example.org/app?id=1", true},
      {"http://example.org", true},
      {"HTTPS://Example.org/", true},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"market://details?id=x", false},
      {"itms-apps://x", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n", false},
      {"https://example.org/\x7f", false},
      {"https://exa\xc3\xa9mple.org", false},
      {" https://example.org", false},
      {"https://example.org;rm -rf ~", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(is_web_url(c.url), c.ok) << c.url;
}

TEST(Device, LanguageIsTheTwoLetterCodeOfTheLocale) {
  EXPECT_EQ(language_of_locale("pt_BR"), "pt");
  EXPECT_EQ(language_of_locale("DE"), "de");
  EXPECT_EQ(language_of_locale("fil"), "en");
  EXPECT_EQ(language_of_locale(nullptr), "en");
  EXPECT_EQ(SdlDevice("fa").language_code(), "fa");
  EXPECT_EQ(SdlDevice("fa").os(), rt::OperatingSystem::Other);
}

std::vector<std::string> lines_of(const std::string& file) {
  std::ifstream in(file);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

TEST(Stand_ins, AnalyticsAndAdvertCallsAreJsonLinesInTheLog) {
  const std::string file = ::testing::TempDir() + "analytics_test.log";
  std::filesystem::remove(file);
  rt::JsonLineLog log(file, [] { return int64_t{1700000000123}; });
  rt::LoggedAnalytics analytics(&log);
  AdvertStandIn ads(&log);
  analytics.start("0", 1);
  analytics.screen_view("GameStart");
  analytics.event("Version 2.7.5", "BOTON \"VALORAR\"");
  ads.add_banner("unit", 1);
  ads.move_banner(80, 0);
  ads.move_banner(80, 0);  // placed again every frame: logged once
  ads.move_banner(-500, -500);
  const auto lines = lines_of(file);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], R"({"time_ms":1700000000123,"call":"start","tracking_id":"0","second":"1"})");
  EXPECT_EQ(
      lines[2],
      R"({"time_ms":1700000000123,"call":"event","category":"Version 2.7.5","text":"BOTON \"VALORAR\""})");
  EXPECT_NE(lines[4].find(R"("call":"ads_move_banner","x":"80","y":"0")"), std::string::npos);
  EXPECT_NE(lines[5].find(R"("x":"-500","y":"-500")"), std::string::npos);
  EXPECT_EQ(ads.banner_x(), -500);
}

// On a full disk a line goes whole or not at all: a cut one would join the next into one line
// that no reader can parse. The limit falls inside the second line, then lifts.
TEST(Stand_ins, ALogLineThatDoesNotFitIsDroppedWhole) {
  updraft::testing::TempDir dir;
  const std::string file = dir.file("analytics.log");
  const std::string first = R"({"time_ms":1,"call":"screen_view","name":"GameStart"})";
  const int code = updraft::testing::run_with_file_size_limit(first.size() + 1 + 100, [&] {
    rt::JsonLineLog log(file, [] { return int64_t{1}; });
    rt::LoggedAnalytics analytics(&log);
    analytics.screen_view("GameStart");
    analytics.event("Version 2.7.5", std::string(5000, 'x'));
    updraft::testing::lift_file_size_limit();
    analytics.screen_view("Menu");
    return 0;
  });
  ASSERT_EQ(code, 0);
  const auto lines = lines_of(file);
  ASSERT_EQ(lines.size(), 2u) << dir.read("analytics.log").substr(0, 300);
  EXPECT_EQ(lines[0], first);
  EXPECT_EQ(lines[1], R"({"time_ms":1,"call":"screen_view","name":"Menu"})");
}

TEST(Stand_ins, InterstitialShowsOnlyWhenLoadedAndClosesByTapOrTime) {
  const std::string file = ::testing::TempDir() + "ads_test.log";
  rt::JsonLineLog log(file);
  AdvertStandIn ads(&log);
  ads.show_interstitial();
  EXPECT_FALSE(ads.interstitial_showing());
  ads.load_interstitial();
  ads.show_interstitial();
  EXPECT_TRUE(ads.interstitial_showing());
  EXPECT_TRUE(ads.tap());
  EXPECT_FALSE(ads.interstitial_showing());
  EXPECT_FALSE(ads.tap());  // with nothing showing, a tap is the game's
  ads.show_interstitial();  // each load serves one show
  EXPECT_FALSE(ads.interstitial_showing());
  ads.load_interstitial();
  ads.show_interstitial();
  for (int i = 1; i < kInterstitialFrames; ++i) ads.advance_frame();
  EXPECT_TRUE(ads.interstitial_showing());
  ads.advance_frame();
  EXPECT_FALSE(ads.interstitial_showing());
}

}  // namespace
}  // namespace updraft::sdl
