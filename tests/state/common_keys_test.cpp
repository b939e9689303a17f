/*
 * Checks the keys that work across the game's screens, and the clock entity those screens receive.
 * The tests open a headless session at a scene, step it once with a key released, and read the
 * resulting language, scene, sounds or end of the game.
 */
#include <gtest/gtest.h>

#include "screens/screen_session.h"
#include "state/tiempo.h"

namespace updraft {
namespace {

using testing::at_scene;
using testing::Screen;

// A key and the language before and after it. The range wraps at both ends: Up from 22 gives 1,
// Down from 1 gives 22. The value 0 lies outside it and is brought in, to 1 by Up and to 22 by
// Down.
struct LanguageKey {
  rt::Key key;
  double before, after;
};

class LanguageKeys : public ::testing::TestWithParam<LanguageKey> {};

TEST_P(LanguageKeys, CycleWithinOneTo22) {
  Screen s(at_scene("room_nivel_completado", {{"language", GetParam().before}}));
  s.key_released(GetParam().key);
  EXPECT_EQ(s.state().language, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    , LanguageKeys,
    ::testing::Values(LanguageKey{rt::Key::Up, 22, 1}, LanguageKey{rt::Key::Up, 0, 1},
                      LanguageKey{rt::Key::Up, 5, 6}, LanguageKey{rt::Key::Down, 1, 22},
                      LanguageKey{rt::Key::Down, 0, 22}, LanguageKey{rt::Key::Down, 6, 5}));

// Every scene's controller runs the keys; each key leads to the menu, which reloads the save.
struct BackKey {
  const char* scene;
  rt::Key key;
};

class BackKeys : public ::testing::TestWithParam<BackKey> {};

TEST_P(BackKeys, StopSoundsClickAndOpenTheMenu) {
  Screen s(at_scene(GetParam().scene, {{"nivel", 12}, {"avion", 5}}));
  s.frame();
  // Drops the sounds of the opening and the first frame, so that index 0 below is the first call
  // the key caused.
  s.s.audio_log.calls.clear();
  s.key_released(GetParam().key);
  // A lower bound, since further sounds may follow these two. It has to be an ASSERT: the next
  // lines index the list.
  ASSERT_GE(s.s.audio_log.calls.size(), 2u);
  EXPECT_EQ(s.s.audio_log.calls[0].what, "stop_all");
  EXPECT_EQ(s.s.audio_log.calls[1].what, "play");
  EXPECT_EQ(s.s.audio_log.calls[1].args[0], "sound_caja");
  EXPECT_EQ(s.scene(), "room_menu");
  // The 12 and 5 set at the start must not survive the move to the menu.
  EXPECT_EQ(s.state().nivel, 0);
  EXPECT_EQ(s.state().avion, 1);
}

INSTANTIATE_TEST_SUITE_P(, BackKeys,
                         ::testing::Values(BackKey{"room_seleccion_nivel", rt::Key::Backspace},
                                           BackKey{"room_seleccion_avion", rt::Key::H},
                                           BackKey{"room_nivel_completado", rt::Key::M},
                                           BackKey{"room_seleccion_avion", rt::Key::Back},
                                           BackKey{"room_nivel_NO_completado",
                                                   rt::Key::Backspace}));

TEST(CommonKeys, BackspaceOnTheMenuEndsTheGame) {
  Screen s(at_scene("room_menu"));
  s.key_released(rt::Key::Backspace);
  EXPECT_TRUE(s.world().ended());
}

TEST(CommonKeys, WithSoundOffTheClickIsSilent) {
  Screen s(at_scene("room_nivel_completado", {{"musica", 0}}));
  s.key_released(rt::Key::H);
  // The log is not cleared here, so nothing may have played since the opening either. The scene
  // check below shows that the key still acted.
  EXPECT_TRUE(Screen::calls(s.s.audio_log, "play").empty());
  EXPECT_EQ(s.scene(), "room_menu");
}

TEST(CommonKeys, EveryScreenGetsExactlyOneClockOnItsFirstFrame) {
  for (const char* scene : {"room_menu", "room_seleccion_nivel", "room_seleccion_avion",
                            "room_nivel_completado", "room_nivel_NO_completado"}) {
    Screen s(at_scene(scene));
    s.frame();
    EXPECT_EQ(s.count(kTiempoKind), 1) << scene;
    s.frames(3);
    EXPECT_EQ(s.count(kTiempoKind), 1) << scene;
  }
}

}  // namespace
}  // namespace updraft
