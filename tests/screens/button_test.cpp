/*
 * Drives the buttons of the menu and of the level result screens with scripted touches, then
 * checks the state, the saved ini file and the recorded audio and analytics calls. A table pairs
 * each button with a function that recognises its effect, and two parameterised tests put it
 * through the same gestures, once too early and once armed. Smaller tables cover the pulse and the
 * store pages. Presses, moves and releases step frames themselves, so they count towards the
 * timings.
 */
#include <gtest/gtest.h>

#include <string>

#include "screens/screen_session.h"

namespace updraft {
namespace {

using testing::at_scene;
using testing::Screen;

// The default of -99 matches no expected value, so a key that was never written fails the
// comparison. With a default of 0, a missing global.musica would pass for sound switched off.
double saved(Screen& s, const char* section, const char* key) {
  s.s.ini().open("data.ini");
  const double v = s.s.ini().read_real(section, key, -99);
  s.s.ini().close();
  return v;
}

bool played(Screen& s, const std::string& sound) {
  for (const auto& args : Screen::calls(s.s.audio_log, "play")) {
    if (args[0] == sound) return true;
  }
  return false;
}

// Every member of the family, where it stands, and what its action leaves behind.
struct Member {
  const char* name;
  const char* scene;
  const char* kind;
  double x, y;
  // Has to stay false until the button acts, since one test negates it and the other asserts it.
  // Starting from language 1, languages_acted turns true at 2.
  bool (*acted)(Screen&);
};

bool play_acted(Screen& s) {
  return s.scene() == "room_seleccion_nivel" && played(s, "sound_PowerUps");
}
bool rate_acted(Screen& s) {
  return s.events() == std::vector<std::string>{"BOTON VALORAR"} &&
         Screen::calls(s.s.analytics_log, "open_url").size() == 1 && played(s, "sound_caja");
}
bool more_games_acted(Screen& s) {
  return s.events() == std::vector<std::string>{"BOTON MORE GAMES"} &&
         Screen::calls(s.s.analytics_log, "open_url").size() == 1;
}
bool languages_acted(Screen& s) {
  return s.state().language == 2 && saved(s, "SEC3", "global.language") == 2;
}
bool sounds_acted(Screen& s) {
  return s.state().musica == 0 && saved(s, "SEC4", "global.musica") == 0;
}
bool to_plane_selection(Screen& s) {
  return s.scene() == "room_seleccion_avion" && !played(s, "sound_caja");
}
bool to_menu(Screen& s) {
  return s.scene() == "room_menu" && played(s, "sound_caja");
}

const Member kMembers[] = {
    {"Play", "room_menu", "obj_boton_menu_play", 240, 470, play_acted},
    {"Rate", "room_menu", "obj_boton_valorar", 60, 680, rate_acted},
    {"MoreGames", "room_menu", "obj_boton_more_games", 180, 680, more_games_acted},
    {"Languages", "room_menu", "obj_boton_idiomas", 300, 680, languages_acted},
    {"Sounds", "room_menu", "obj_boton_musica", 420, 680, sounds_acted},
    {"NextLevel", "room_nivel_completado", "obj_boton_next_level", 240, 470, to_plane_selection},
    {"Repeat", "room_nivel_NO_completado", "obj_boton_repetir", 240, 470, to_plane_selection},
    {"Home", "room_nivel_completado", "obj_boton_inicio", 240, 670, to_menu},
};

class ScreenButton : public ::testing::TestWithParam<Member> {};

// 57 frames, the press and the release make 59, one short of the 60 that the next test waits
// before it touches anything. The extra frame lets a late scene change show.
TEST_P(ScreenButton, AReleaseInTheFirstSecondIsIgnored) {
  const Member& m = GetParam();
  Screen s(at_scene(m.scene, {{"language", 1}}));
  s.frames(57);
  s.press(m.x, m.y);
  EXPECT_EQ(s.first(m.kind)->alpha, 1);
  s.release();  // frame 59
  s.frame();
  EXPECT_EQ(s.scene(), m.scene);
  EXPECT_FALSE(m.acted(s));
}

TEST_P(ScreenButton, ArmedItDimsWhileHeldAndActsOnAReleaseOverItWhereverTheTouchBegan) {
  const Member& m = GetParam();
  Screen s(at_scene(m.scene, {{"language", 1}}));
  s.frames(60);
  // Calls logged before the gesture must not count: the checks want exactly one open_url, or no
  // sound_caja at all.
  s.s.analytics_log.calls.clear();
  s.s.audio_log.calls.clear();
  s.press(10, 60);  // away from every button
  EXPECT_EQ(s.first(m.kind)->alpha, 1);
  s.move(m.x, m.y);
  EXPECT_EQ(s.first(m.kind)->alpha, 0.5);
  s.release();
  EXPECT_TRUE(m.acted(s));
}

INSTANTIATE_TEST_SUITE_P(, ScreenButton, ::testing::ValuesIn(kMembers),
                         [](const auto& info) { return std::string(info.param.name); });

struct Pulse {
  const char* scene;
  const char* kind;
  int frames_each_way;
  double minimum;
};

class ButtonPulse : public ::testing::TestWithParam<Pulse> {};

TEST_P(ButtonPulse, ShrinksFirstThenGrowsBack) {
  const Pulse& p = GetParam();
  Screen s(at_scene(p.scene));
  s.frames(p.frames_each_way);
  EXPECT_NEAR(s.first(p.kind)->xscale, p.minimum, 1e-9);
  EXPECT_NEAR(s.first(p.kind)->yscale, p.minimum, 1e-9);
  s.frames(p.frames_each_way);
  EXPECT_NEAR(s.first(p.kind)->xscale, 1, 1e-9);
  s.frames(1);
  EXPECT_LT(s.first(p.kind)->xscale, 1);
}

INSTANTIATE_TEST_SUITE_P(, ButtonPulse,
                         ::testing::Values(Pulse{"room_menu", "obj_boton_menu_play", 30, 0.97},
                                           Pulse{"room_menu", "obj_boton_musica", 10, 0.95},
                                           Pulse{"room_nivel_NO_completado", "obj_boton_repetir",
                                                 10, 0.95}));

struct Store {
  rt::OperatingSystem system;
  const char* kind;
  double x;
  // Points to the Config member with the expected address, so the test compares against the
  // session's own configuration and repeats no address.
  std::string Config::*url;
};

class StorePages : public ::testing::TestWithParam<Store> {};

TEST_P(StorePages, IOSGetsItsOwnPageEveryOtherSystemTheAndroidOne) {
  Screen s(at_scene("room_menu"));
  s.s.device().system = GetParam().system;
  s.frames(60);
  s.tap(GetParam().x, 680);
  const auto urls = Screen::calls(s.s.analytics_log, "open_url");
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_EQ(urls[0][0], s.state().config.*GetParam().url);
}

INSTANTIATE_TEST_SUITE_P(
    , StorePages,
    ::testing::Values(
        Store{rt::OperatingSystem::IOS, "obj_boton_valorar", 60, &Config::store_rate_ios},
        Store{rt::OperatingSystem::Android, "obj_boton_valorar", 60, &Config::store_rate_android},
        Store{rt::OperatingSystem::Other, "obj_boton_valorar", 60, &Config::store_rate_android},
        Store{rt::OperatingSystem::IOS, "obj_boton_more_games", 180, &Config::store_more_games_ios},
        Store{rt::OperatingSystem::Other, "obj_boton_more_games", 180,
              &Config::store_more_games_android}));

// Language 22 is the last of the cycle, so the tap wraps to 1 instead of reaching 23. No frame is
// stepped after the tap: the button's image, whose index is the language number, and the labels
// must have changed already.
TEST(LanguagesButton, From22To1TheButtonAndEveryLabelChangeInTheSameFrameAndItIsSaved) {
  Screen s(at_scene("room_menu", {{"language", 22}}));
  s.frames(60);
  EXPECT_EQ(s.first("obj_boton_idiomas")->frame, 22);
  s.tap(300, 680);
  EXPECT_EQ(s.state().language, 1);
  EXPECT_EQ(s.first("obj_boton_idiomas")->frame, 1);
  EXPECT_EQ(s.texts("Languages").size(), 2u);  // shadow and text, in English already
  EXPECT_EQ(s.texts("Rate").size(), 2u);
  EXPECT_EQ(saved(s, "SEC3", "global.language"), 1);
}

// The log is cleared between press and release, so it holds the release frame's calls alone. Their
// order matters: stop_all has to follow the click to silence it as well.
TEST(SoundsButton, TurningSoundOffStopsEverySoundInTheSameFrameTheClickIncluded) {
  Screen s(at_scene("room_menu"));
  s.frames(60);
  s.press(420, 680);
  s.s.audio_log.calls.clear();
  s.release();
  const auto& calls = s.s.audio_log.calls;
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].what, "play");
  EXPECT_EQ(calls[1].what, "stop_all");
  EXPECT_EQ(s.first("obj_boton_musica")->frame, 1);
  s.frame();  // while off, every frame stops every sound
  EXPECT_EQ(s.s.audio_log.calls.back().what, "stop_all");
}

// The audio log is not cleared here, so no sound may be played from the scene's start to the end
// of the tap. The image index runs opposite to musica: 0 while sound is on, 1 while it is off.
TEST(SoundsButton, TurningSoundOnPlaysNoClick) {
  Screen s(at_scene("room_menu", {{"musica", 0}}));
  s.frames(60);
  s.tap(420, 680);
  EXPECT_EQ(s.state().musica, 1);
  EXPECT_TRUE(Screen::calls(s.s.audio_log, "play").empty());
  EXPECT_EQ(s.first("obj_boton_musica")->frame, 0);
}

TEST(PlayButton, TheTitleDimsWithTheHeldButtonAndTheLabelShowsAfterItsFirstBlink) {
  Screen s(at_scene("room_menu"));
  s.frames(35);
  EXPECT_TRUE(s.texts("Tap to start").empty());
  s.frames(2);
  EXPECT_EQ(s.texts("Tap to start").size(), 2u);
  s.frames(30);
  s.press(240, 470);
  const auto title = s.sprites("spr_titulo");
  ASSERT_EQ(title.size(), 1u);
  EXPECT_EQ(title[0].alpha, 0.5);
  EXPECT_EQ(title[0].x, 240);
  EXPECT_EQ(title[0].y, 200);
  const auto version = s.texts("v2.7.5");
  ASSERT_EQ(version.size(), 2u);
  EXPECT_EQ(version[0].x, 430);
  EXPECT_EQ(version[1].x, 428);
}

}  // namespace
}  // namespace updraft
