/*
 * Checks what the win and loss screens do when they open and what they draw. The tests build a
 * headless session on one scene, set state, then read back the game state, the call logs, the
 * saved values and the draw commands. The screens count, report and save at opening, so the two
 * progress tests set the state, clear the logs, restart the scene and step a frame, in that order.
 * Otherwise they would judge the session's first opening instead of the prepared one.
 */
#include "screens/results.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/screen_session.h"

namespace updraft {
namespace {

using testing::at_scene;
using testing::Screen;

// A level and the text expected for it. For 0 and -2 the text is empty: no prefix and no digits.
struct Padded {
  double nivel;
  const char* text;
};

class ResultText : public ::testing::TestWithParam<Padded> {};

TEST_P(ResultText, PadsTheLevelToThreeDigits) {
  EXPECT_EQ(texto_resultado("NIVEL COMPLETADO = ", GetParam().nivel), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    , ResultText,
    ::testing::Values(Padded{1, "NIVEL COMPLETADO = 001"}, Padded{9, "NIVEL COMPLETADO = 009"},
                      Padded{10, "NIVEL COMPLETADO = 010"}, Padded{99, "NIVEL COMPLETADO = 099"},
                      Padded{100, "NIVEL COMPLETADO = 100"}, Padded{123, "NIVEL COMPLETADO = 123"},
                      Padded{0, ""}, Padded{-2, ""}));

// Reads a value back through the session's store instead of the live state, so it shows that the
// screen really saved. An absent key gives -99, which no case expects. The close ends this read
// before the caller goes on.
double saved(Screen& s, const char* section, const char* key) {
  s.s.ini().open("data.ini");
  const double v = s.s.ini().read_real(section, key, -99);
  s.s.ini().close();
  return v;
}

// One win: the state before the opening, the state after it, and what must be sent out. With nivel
// 1, stage 1 and victoria 1, stage and nivel both become 2; the counter would reach 2, so it
// returns to 0 and an interstitial shows.
struct Completed {
  double nivel, stage, victoria;
  double stage_after, nivel_after, victoria_after;
  bool interstitial;
  const char* event;  // "" for none
};

class LevelCompleted : public ::testing::TestWithParam<Completed> {};

TEST_P(LevelCompleted, ReportsCountsUnlocksAdvancesAndSaves) {
  const Completed& c = GetParam();
  Screen s(at_scene("room_nivel_completado"));
  // The controller's work runs once per opening: open the screen again from this state.
  s.state().nivel = c.nivel;
  s.state().stage = c.stage;
  s.state().interstitial_VICTORIA = c.victoria;
  // The constructor has already opened the screen once; what that opening logged must not be
  // counted with the restart.
  s.s.analytics_log.calls.clear();
  s.s.ads_log.calls.clear();
  s.world().restart_scene();
  s.frame();
  EXPECT_EQ(s.state().stage, c.stage_after);
  EXPECT_EQ(s.state().nivel, c.nivel_after);
  EXPECT_EQ(s.state().interstitial_VICTORIA, c.victoria_after);
  EXPECT_EQ(Screen::calls(s.s.ads_log, "show_interstitial").size(), c.interstitial ? 1u : 0u);
  // The event names the level just finished, not the next one: a win at 1 reports 001 although
  // nivel is 2 afterwards. Level 0 still moves on to 1 but must log no event, hence the empty
  // list.
  const std::vector<std::string> expected =
      *c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{};
  EXPECT_EQ(s.events(), expected);
  EXPECT_EQ(saved(s, "SEC2", "global.stage"), c.stage_after);
  EXPECT_EQ(saved(s, "SEC7", "global.interstitial_VICTORIA"), c.victoria_after);
}

INSTANTIATE_TEST_SUITE_P(
    , LevelCompleted,
    ::testing::Values(Completed{1, 1, 0, 2, 2, 1, false, "NIVEL COMPLETADO = 001"},
                      Completed{1, 1, 1, 2, 2, 0, true, "NIVEL COMPLETADO = 001"},
                      // a replay below stage unlocks nothing but still moves on
                      Completed{3, 10, 0, 10, 4, 1, false, "NIVEL COMPLETADO = 003"},
                      Completed{100, 100, 0, 101, 101, 1, false, "NIVEL COMPLETADO = 100"},
                      // a counter loaded above its threshold resets with an interstitial
                      Completed{42, 50, 5, 50, 43, 0, true, "NIVEL COMPLETADO = 042"},
                      Completed{0, 1, 0, 1, 1, 1, false, ""}));

// One loss. The counter rises by one until it would reach 4, then returns to 0 with an
// interstitial: 2 gives 3 quietly, 3 gives 0 with an advert, and 7, already past the threshold,
// gives 0 as well.
struct Failed {
  double nivel, derrota;
  double derrota_after;
  bool interstitial;
  const char* event;
};

class LevelFailed : public ::testing::TestWithParam<Failed> {};

TEST_P(LevelFailed, ReportsCountsAndSavesLeavingProgressAlone) {
  const Failed& f = GetParam();
  Screen s(at_scene("room_nivel_NO_completado"));
  s.state().nivel = f.nivel;
  // Differs from every nivel in the table, so a screen that copied nivel into stage, or advanced
  // stage, would be caught.
  s.state().stage = 7;
  s.state().interstitial_DERROTA = f.derrota;
  s.s.analytics_log.calls.clear();
  s.s.ads_log.calls.clear();
  s.world().restart_scene();
  s.frame();
  EXPECT_EQ(s.state().nivel, f.nivel);
  EXPECT_EQ(s.state().stage, 7);
  EXPECT_EQ(s.state().interstitial_DERROTA, f.derrota_after);
  EXPECT_EQ(Screen::calls(s.s.ads_log, "show_interstitial").size(), f.interstitial ? 1u : 0u);
  EXPECT_EQ(s.events(), std::vector<std::string>{f.event});
  EXPECT_EQ(saved(s, "SEC8", "global.interstitial_DERROTA"), f.derrota_after);
}

INSTANTIATE_TEST_SUITE_P(, LevelFailed,
                         ::testing::Values(Failed{1, 0, 1, false, "MUERTO = 001"},
                                           Failed{1, 2, 3, false, "MUERTO = 001"},
                                           Failed{1, 3, 0, true, "MUERTO = 001"},
                                           Failed{57, 7, 0, true, "MUERTO = 057"},
                                           Failed{123, 1, 2, false, "MUERTO = 123"}));

TEST(ResultScreens, TheCounterCadenceIsEverySecondWinAndEveryFourthLoss) {
  Screen s(at_scene("room_nivel_completado"));
  auto shown = [&] { return Screen::calls(s.s.ads_log, "show_interstitial").size(); };
  // The constructor has already run the first win, so the count is taken before the second
  // opening. The log is not cleared in this test, so the totals add up: 1 after the second win,
  // still 1 through three losses, 2 after the fourth.
  const size_t after_first_win = shown();
  s.world().goto_scene("room_nivel_completado");
  s.frame();
  EXPECT_EQ(after_first_win, 0u);
  EXPECT_EQ(shown(), 1u);
  for (int loss = 1; loss <= 4; ++loss) {
    s.world().goto_scene("room_nivel_NO_completado");
    s.frame();
    EXPECT_EQ(shown(), loss < 4 ? 1u : 2u) << loss;
  }
}

TEST(ResultScreens, BothStopTheShieldLoop) {
  for (const char* scene : {"room_nivel_completado", "room_nivel_NO_completado"}) {
    Screen s(at_scene(scene));
    // No frame is stepped, so the stop must come from the opening itself. The whole list is
    // compared: a second stop, or one for another sound, fails.
    const auto stops = Screen::calls(s.s.audio_log, "stop");
    EXPECT_EQ(stops, std::vector<std::vector<std::string>>{{"sound_escudo"}}) << scene;
  }
}

// A scene, a language number and the title it must show. Language 0 has no label text, so the
// exclamation mark stands alone.
struct Title {
  const char* scene;
  double language;
  const char* text;
};

class ResultTitle : public ::testing::TestWithParam<Title> {};

TEST_P(ResultTitle, IsTheLabelWithAnExclamationMark) {
  Screen s(at_scene(GetParam().scene, {{"language", GetParam().language}}));
  s.frame();
  const auto title = s.texts(GetParam().text);
  // The title is drawn twice: a black copy first, 2 pixels right and down, then the front copy
  // over it. Matches come back in drawing order, so index 0 is the shadow.
  ASSERT_EQ(title.size(), 2u);
  EXPECT_EQ(title[0].colour, rt::colour::black);
  EXPECT_EQ(title[0].x, 242);
  EXPECT_EQ(title[0].y, 202);
  EXPECT_EQ(title[1].x, 240);
  EXPECT_EQ(title[1].y, 200);
  EXPECT_EQ(title[1].font, rt::FontId::font_30);
  EXPECT_FALSE(s.sprites("spr_monedas").empty());  // the coin total is drawn all the same
}

INSTANTIATE_TEST_SUITE_P(, ResultTitle,
                         ::testing::Values(Title{"room_nivel_completado", 1, "Level completed!"},
                                           Title{"room_nivel_NO_completado", 1, "Game over!"},
                                           Title{"room_nivel_NO_completado", 2, "Fin del juego!"},
                                           Title{"room_nivel_completado", 0, "!"}));

// The coins of the flight just flown show in gold beside the total, which keeps its place.
TEST(ResultScreens, ShowTheFlightsCoinsBesideTheTotal) {
  struct Case {
    const char* scene;
    double total, taken;
    const char* total_text;
    const char* taken_text;
  } cases[] = {{"room_nivel_completado", 120, 7, "120", "+7"},
               {"room_nivel_NO_completado", 3001, 0, "3001", "+0"}};
  for (const Case& c : cases) {
    Screen s(at_scene(c.scene, {{"monedas", c.total}}));
    s.state().monedas_vuelo = c.taken;
    s.frame();
    const auto total = s.texts(c.total_text);
    const auto taken = s.texts(c.taken_text);
    ASSERT_EQ(total.size(), 2u) << c.scene;
    ASSERT_EQ(taken.size(), 2u) << c.scene;
    EXPECT_EQ(total[1].x, 240);
    EXPECT_EQ(taken[0].colour, rt::colour::black);
    EXPECT_NE(taken[1].colour, rt::colour::white) << "set apart from the total";
    EXPECT_EQ(taken[1].y, total[1].y);
    // Right of the total's digits (each 11.44 px wide at this size), and still on the screen.
    const double total_end = 240 + 11.44 * static_cast<double>(std::string(c.total_text).size());
    // The gain must follow the width of the total. For 120 the digits end at 240 + 3 * 11.44 =
    // 274.32, so it starts between 274.32 and 294.32; for 3001 the range is 285.76 to 305.76.
    EXPECT_GT(taken[1].x, total_end);
    EXPECT_LT(taken[1].x, total_end + 20);
  }
}

}  // namespace
}  // namespace updraft
