#include "state/tiempo.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "screens/screen_session.h"

namespace updraft {
namespace {

using testing::at_scene;
using testing::Screen;

struct Milestone {
  double minutes;
  const char* text;  // "" for none
};

class Milestones : public ::testing::TestWithParam<Milestone> {};

TEST_P(Milestones, TextForTheMinuteJustReached) {
  const std::optional<std::string> text = texto_minutos_jugados(GetParam().minutes);
  if (*GetParam().text) {
    EXPECT_EQ(text, std::string(GetParam().text));
  } else {
    EXPECT_EQ(text, std::nullopt);
  }
}

INSTANTIATE_TEST_SUITE_P(
    , Milestones,
    ::testing::Values(Milestone{1, "MINUTOS JUGADOS = 0001"},
                      Milestone{9, "MINUTOS JUGADOS = 0009"},
                      Milestone{10, "MINUTOS JUGADOS = 0010"}, Milestone{11, ""}, Milestone{14, ""},
                      Milestone{15, "MINUTOS JUGADOS = 0015"},
                      Milestone{95, "MINUTOS JUGADOS = 0095"}, Milestone{96, ""}, Milestone{99, ""},
                      Milestone{100, "MINUTOS JUGADOS = 0100"}, Milestone{105, ""},
                      Milestone{110, "MINUTOS JUGADOS = 0110"},
                      Milestone{490, "MINUTOS JUGADOS = 0490"}, Milestone{495, ""},
                      Milestone{499, ""}, Milestone{500, "MINUTOS JUGADOS = +DE 500 Minutos"},
                      Milestone{501, "MINUTOS JUGADOS = +DE 500 Minutos"}, Milestone{0, ""}));

struct Shown {
  double minutes, seconds;
  const char* text;
};

class TimeDisplay : public ::testing::TestWithParam<Shown> {};

TEST_P(TimeDisplay, MinutesThenTwoDigitSeconds) {
  EXPECT_EQ(texto_tiempo(GetParam().minutes, GetParam().seconds), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(, TimeDisplay,
                         ::testing::Values(Shown{0, 5, "0:05"}, Shown{12, 34, "12:34"},
                                           Shown{125, 0, "125:00"}, Shown{125, 7, "125:07"},
                                           Shown{0, 0, "0:00"}));

double saved(Screen& s, const char* section, const char* key) {
  s.s.ini().open("data.ini");
  const double v = s.s.ini().read_real(section, key, -99);
  s.s.ini().close();
  return v;
}

TEST(Clock, TicksOnceASecondSavesEveryTickAndReportsTheNewMinute) {
  Screen s(at_scene("room_nivel_completado", {{"tiempo_min", 0}, {"tiempo_sec", 58}}));
  s.frames(60);  // the clock is made on the first frame; it ticks one second later
  EXPECT_EQ(s.state().tiempo_sec, 58);
  s.frame();
  EXPECT_EQ(s.state().tiempo_sec, 59);
  EXPECT_EQ(saved(s, "SEC6", "global.tiempo_sec"), 59);
  EXPECT_TRUE(s.events().empty());
  s.frames(60);
  EXPECT_EQ(s.state().tiempo_min, 1);
  EXPECT_EQ(s.state().tiempo_sec, 0);
  EXPECT_EQ(s.events().back(), "MINUTOS JUGADOS = 0001");
  EXPECT_EQ(saved(s, "SEC5", "global.tiempo_min"), 1);
}

TEST(Clock, SpaceSetsTheTimeBackToZeroAndSavesAtOnce) {
  Screen s(at_scene("room_nivel_completado", {{"tiempo_min", 12}, {"tiempo_sec", 34}}));
  s.frame();
  EXPECT_EQ(s.texts("12:34").size(), 2u);  // shadow and text
  s.key_pressed(rt::Key::Space);
  EXPECT_EQ(saved(s, "SEC5", "global.tiempo_min"), 0);
  EXPECT_EQ(saved(s, "SEC6", "global.tiempo_sec"), 0);
  EXPECT_EQ(s.texts("0:00").size(), 2u);
}

TEST(Clock, DrawsShadowedInTheBottomLeftCorner) {
  Screen s(at_scene("room_nivel_completado", {{"tiempo_sec", 5}}));
  s.frame();
  const auto texts = s.texts("0:05");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].colour, rt::colour::black);
  EXPECT_EQ(texts[0].x, 2);
  EXPECT_EQ(texts[0].y, 782);
  EXPECT_EQ(texts[1].colour, rt::colour::white);
  EXPECT_EQ(texts[1].x, 0);
  EXPECT_EQ(texts[1].y, 780);
  EXPECT_EQ(texts[1].font, rt::FontId::font_12);
  EXPECT_EQ(texts[1].angle, 0);
}

TEST(Clock, InAWideSceneItTurnsWithTheLevelCamera) {
  HeadlessConfig cfg;
  cfg.game.scene_file = std::string(UPDRAFT_FIXTURE_DIR) + "/screens/room_wide.scene";
  Screen s(cfg);
  s.world().camera().L = 1000;
  s.world().create(kTiempoKind, 0, 0);
  s.frame();
  const auto texts = s.texts("0:00");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].x, 860);
  EXPECT_EQ(texts[0].y, 2);
  EXPECT_EQ(texts[1].x, 862);
  EXPECT_EQ(texts[1].y, 0);
  EXPECT_EQ(texts[1].angle, -90);
}

TEST(Clock, OneClockLivesOnAcrossScenes) {
  Screen s(at_scene("room_nivel_completado"));
  EXPECT_EQ(s.count(kTiempoKind), 0);
  s.frame();
  EXPECT_EQ(s.count(kTiempoKind), 1);
  s.frames(30);
  s.world().goto_scene("room_nivel_NO_completado");
  s.frame();
  s.frame();
  EXPECT_EQ(s.count(kTiempoKind), 1);
  // Its one-second count goes on: the tick comes 60 frames after the first, not after the change.
  s.frames(28);
  EXPECT_EQ(s.state().tiempo_sec, 1);
}

}  // namespace
}  // namespace updraft
