/*
 * Tests the play-time clock: the text for milestone minutes, the format of the time shown, and the
 * clock entity running in real scenes. The entity tests count frames exactly, since the clock
 * appears on a session's first frame and ticks 60 frames later, saving to data.ini as it does.
 * Others read the draw list to check the text, its shadow and the plate behind it, and that one
 * clock carries on from scene to scene.
 */
#include "state/tiempo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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
  // The table's empty string stands for nullopt, so a minute without a milestone must give no text
  // at all, not an empty one.
  if (*GetParam().text) {
    EXPECT_EQ(text, std::string(GetParam().text));
  } else {
    EXPECT_EQ(text, std::nullopt);
  }
}

// The rows bracket the points where the spacing changes: steps of five up to 95, steps of ten from
// 100 to 490, and from 500 on one fixed text for any minute. So 95 reports but 105 and 495 do not.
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

// Seconds are padded to two digits and minutes are not; minutes also run past 60 without turning
// into hours.
INSTANTIATE_TEST_SUITE_P(, TimeDisplay,
                         ::testing::Values(Shown{0, 5, "0:05"}, Shown{12, 34, "12:34"},
                                           Shown{125, 0, "125:00"}, Shown{125, 7, "125:07"},
                                           Shown{0, 0, "0:00"}));

// Reads what is on disk through the session's own ini. The default of -99 is no real time, so a
// key that was never written cannot pass for a stored 0.
double saved(Screen& s, const char* section, const char* key) {
  s.s.ini().open("data.ini");
  const double v = s.s.ini().read_real(section, key, -99);
  s.s.ini().close();
  return v;
}

TEST(Clock, TicksOnceASecondSavesEveryTickAndReportsTheNewMinute) {
  // Starting at 58 makes the second tick the one that rolls over: frame 61 gives 59 and frame 121
  // gives minute 1, second 0. The first tick must save but report nothing.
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
  // Just one frame has run, far short of the 60 a tick takes, so the zeros on disk come from the
  // key.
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
  // The shadow comes first and lies 2 px right and down, so the white text is painted over it.
  EXPECT_EQ(texts[0].colour, rt::colour::black);
  EXPECT_EQ(texts[0].x, 2);
  EXPECT_EQ(texts[0].y, 782);
  EXPECT_EQ(texts[1].colour, rt::colour::white);
  EXPECT_EQ(texts[1].x, 0);
  EXPECT_EQ(texts[1].y, 780);
  EXPECT_EQ(texts[1].font, rt::FontId::font_12);
  EXPECT_EQ(texts[1].angle, 0);
}

// The dark plate drawn just before the clock's text, on the screen: left, top, right, bottom.
std::optional<std::array<double, 4>> backing(Screen& s) {
  const rt::DrawList& list = s.world().draw_list();
  // Holds the latest matching rectangle until the first text with a colon, taken to be the time,
  // is reached. It stays empty if no plate came before that text.
  std::optional<std::array<double, 4>> plate;
  for (const rt::DrawCmd& cmd : list.cmds) {
    if (cmd.type == rt::DrawCmd::Type::Rect) {
      const rt::RectCmd& r = list.rect_of(cmd);
      // Skips outlines, other colours and faint fills, which would not darken the background
      // enough to count as a plate.
      if (r.colour != rt::colour::black || r.alpha < 0.4 || r.outline) continue;
      // Corners are converted to screen positions, and a turned camera may swap them, hence the
      // min and max below.
      const auto a = s.world().screen_at(r.x1, r.y1), b = s.world().screen_at(r.x2, r.y2);
      plate = {std::min(a.first, b.first), std::min(a.second, b.second), std::max(a.first, b.first),
               std::max(a.second, b.second)};
    } else if (cmd.type == rt::DrawCmd::Type::Text &&
               list.text_of(cmd).text.find(':') != std::string::npos) {
      return plate;
    }
  }
  return std::nullopt;
}

// Under the time, so that it reads over light clouds: a plate that holds the whole text (font_12
// digits are under 7 px wide, 17 px tall) and grows with it.
TEST(Clock, SitsOnADarkPlate) {
  // "0:00" has four characters and "125:00" six, so the plate's right edge must lie within 28 to
  // 38 and 42 to 52.
  struct Case {
    double minutes;
    double text_width;  // at most
  } cases[] = {{0, 4 * 7}, {125, 6 * 7}};
  for (const Case& c : cases) {
    Screen s(at_scene("room_nivel_completado", {{"tiempo_min", c.minutes}}));
    s.frame();
    const auto plate = backing(s);
    ASSERT_TRUE(plate) << c.minutes;
    EXPECT_LE((*plate)[0], 0);
    EXPECT_LE((*plate)[1], 780);
    EXPECT_GE((*plate)[2], c.text_width);
    EXPECT_LE((*plate)[2], c.text_width + 10) << "no wider than it needs";
    EXPECT_GE((*plate)[3], 780 + 16);
  }
}

// With the text turned by -90 the shadow offset turns too: upright it is (2, 2), here it is (-2,
// 2), from 862, 0 to 860, 2.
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

// By the last check 1 + 30 + 2 + 28 = 61 frames have run, which is when the first tick is due. A
// count restarted by the scene change would have reached only about half of its 60 frames, leaving
// tiempo_sec at 0.
TEST(Clock, OneClockLivesOnAcrossScenes) {
  Screen s(at_scene("room_nivel_completado"));
  EXPECT_EQ(s.count(kTiempoKind), 0);
  s.frame();
  EXPECT_EQ(s.count(kTiempoKind), 1);
  s.frames(30);
  s.world().goto_scene("room_nivel_NO_completado");
  s.frame();
  s.frame();
  // Still one: the second scene neither removes the running clock nor adds another, which would
  // count time twice.
  EXPECT_EQ(s.count(kTiempoKind), 1);
  // Its one-second count goes on: the tick comes 60 frames after the first, not after the change.
  s.frames(28);
  EXPECT_EQ(s.state().tiempo_sec, 1);
}

}  // namespace
}  // namespace updraft
