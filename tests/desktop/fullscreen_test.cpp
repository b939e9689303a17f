// Fullscreen: the window's own keys, which never reach the game, and the choice kept in the save.
// The Fullscreen tests run on SDL's dummy video driver like the others, and again on a real X
// server under xvfb-run (tests/CMakeLists.txt).
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/input_script.h"
#include "desktop/host.h"
#include "desktop/host_keys.h"
#include "desktop/offscreen.h"
#include "state/temp_dir.h"
#include "support/run_cli.h"

namespace updraft::sdl {
namespace {

using updraft::testing::TempDir;

// Fields not set here stay zero. The state follows the type, so a press and its release agree the
// way SDL's own events do, and `repeat` marks the extra presses a held key sends.
SDL_KeyboardEvent key_event(Uint32 type, SDL_Keycode sym, Uint16 mod, bool repeat = false) {
  SDL_KeyboardEvent e{};
  e.type = type;
  e.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.repeat = repeat ? 1 : 0;
  e.keysym.sym = sym;
  e.keysym.mod = mod;
  return e;
}

// The right answer depends on the events before it, not on the event alone: after Alt+Enter, the
// first Enter release without Alt is swallowed, and an identical second one is the game's. The
// order of the steps is therefore part of each case.
TEST(HostKeys, F11AndAltEnterSwitchAndTheGameNeverSeesHalfAKey) {
  using A = HostKeyAction;
  constexpr Uint32 kDown = SDL_KEYDOWN, kUp = SDL_KEYUP;
  struct Step {
    Uint32 type;
    SDL_Keycode sym;
    Uint16 mod;
    bool repeat;
    A action;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"F11, held, with or without modifiers",
       {{kDown, SDLK_F11, KMOD_NONE, false, A::ToggleFullscreen},
        {kDown, SDLK_F11, KMOD_NONE, true, A::Swallow},
        {kUp, SDLK_F11, KMOD_NONE, false, A::Swallow},
        {kDown, SDLK_F11, KMOD_LSHIFT, false, A::ToggleFullscreen}}},
      {"Alt+Enter: the press, its repeats and its release are the window's",
       {{kDown, SDLK_RETURN, KMOD_LALT, false, A::ToggleFullscreen},
        {kDown, SDLK_RETURN, KMOD_LALT, true, A::Swallow},
        {kUp, SDLK_RETURN, KMOD_NONE, false, A::Swallow},  // Alt let go first
        {kUp, SDLK_RETURN, KMOD_NONE, false, A::None}}},
      {"either Alt, and keypad Enter",
       {{kDown, SDLK_RETURN, KMOD_RALT, false, A::ToggleFullscreen},
        {kDown, SDLK_KP_ENTER, KMOD_LALT | KMOD_NUM, false, A::ToggleFullscreen},
        {kUp, SDLK_KP_ENTER, KMOD_LALT, false, A::Swallow},
        {kUp, SDLK_RETURN, KMOD_RALT, false, A::Swallow}}},
      {"Enter alone, and with other modifiers, is the game's",
       {{kDown, SDLK_RETURN, KMOD_NONE, false, A::None},
        {kUp, SDLK_RETURN, KMOD_NONE, false, A::None},
        {kDown, SDLK_KP_ENTER, KMOD_LCTRL | KMOD_LSHIFT, false, A::None},
        {kUp, SDLK_KP_ENTER, KMOD_NONE, false, A::None}}},
      {"an Enter the game holds stays the game's when Alt joins it",
       {{kDown, SDLK_RETURN, KMOD_NONE, false, A::None},
        {kDown, SDLK_RETURN, KMOD_LALT, true, A::None},
        {kUp, SDLK_RETURN, KMOD_LALT, false, A::None}}},
      {"a release lost while the window was away keeps no later Enter from the game",
       {{kDown, SDLK_RETURN, KMOD_LALT, false, A::ToggleFullscreen},
        {kDown, SDLK_RETURN, KMOD_NONE, false, A::None},
        {kUp, SDLK_RETURN, KMOD_NONE, false, A::None}}},
      {"other keys with Alt are the game's",
       {{kDown, SDLK_SPACE, KMOD_LALT, false, A::None},
        {kDown, SDLK_F4, KMOD_LALT, false, A::None},
        {kUp, SDLK_LALT, KMOD_NONE, false, A::None}}},
  };
  for (const Case& c : cases) {
    // Fresh for each case, since the object remembers keys between calls: the first case ends with
    // F11 still down, and that must not carry over into the next.
    HostKeys keys;
    int n = 0;
    for (const Step& s : c.steps) {
      EXPECT_EQ(keys.take(key_event(s.type, s.sym, s.mod, s.repeat)), s.action)
          << c.name << ", step " << n;
      ++n;
    }
  }
}

// Hosts given the same folder share one data.ini, which is how these tests stand in for a restart.
// A folder of its own keeps a test away from any real save.
CliOptions window_on(const TempDir& dir) {
  CliOptions o;
  o.data_dir = dir.path();
  return o;
}

// Only queues the event, which SDL copies; the host acts on it in a later iterate(). SDL_PushEvent
// returns 1 when the event was queued, 0 when it was filtered out and a negative number on an
// error. A failed ASSERT leaves this helper but not the test that called it.
void send_key(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  // SDL_Event is a union whose members all begin with the type, so this sets e.type as well.
  e.key = key_event(type, sym, mod);
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void press_f11() {
  send_key(SDL_KEYDOWN, SDLK_F11);
  send_key(SDL_KEYUP, SDLK_F11);
}

// Sent in the order of a real chord: Alt is down before Enter and let go after it, so both Enter
// events carry the Alt modifier.
void press_alt_enter() {
  send_key(SDL_KEYDOWN, SDLK_LALT, KMOD_LALT);
  send_key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT);
  send_key(SDL_KEYUP, SDLK_RETURN, KMOD_LALT);
  send_key(SDL_KEYUP, SDLK_LALT);
}

// Display frames until the game has run `frames` logic frames in all; false if it stopped first.
bool run_to(DesktopHost& host, uint64_t frames) {
  // `frames` is a total since the host started, not a number to add: run_to(host, 10) after
  // run_to(host, 5) runs on from 5. A total already reached returns true without a display frame.
  while (host.logic_frames() < frames) {
    if (!host.iterate()) return false;
  }
  return true;
}

// The saved setting as written, "" when data.ini holds none.
std::string saved_setting(const TempDir& dir) {
  const std::string text = dir.read("data.ini");
  // Matches only when fullscreen is the first key right under its section. One character is taken
  // after it, enough to tell "0" from "1".
  const std::string key = "[settings]\nfullscreen=";
  const size_t at = text.find(key);
  return at == std::string::npos ? "" : text.substr(at + key.size(), 1);
}

// Each host is closed by its scope before the next one opens on the same folder, so what the next
// one shows can only come from data.ini. A key press needs an iterate() after it before its effect
// can be checked.
TEST(Fullscreen, F11AndAltEnterSwitchAndTheChoiceSurvivesARestart) {
  TempDir dir;
  MediaLibraries media;
  {
    DesktopHost host(window_on(dir));
    EXPECT_FALSE(host.fullscreen());
    ASSERT_TRUE(host.iterate());
    press_f11();
    ASSERT_TRUE(host.iterate());
    EXPECT_TRUE(host.fullscreen());
    // Read while the host is still open, so a save made on closing cannot be what passes this.
    EXPECT_EQ(saved_setting(dir), "1") << "saved at once, not at the clock's next save";
  }
  {
    DesktopHost host(window_on(dir));
    EXPECT_TRUE(host.fullscreen()) << "the window opens as it was left";
    ASSERT_TRUE(host.iterate());
    press_alt_enter();
    ASSERT_TRUE(host.iterate());
    EXPECT_FALSE(host.fullscreen());
    EXPECT_EQ(saved_setting(dir), "0");
    press_alt_enter();
    press_alt_enter();  // two switches in one frame: back where it was
    ASSERT_TRUE(host.iterate());
    EXPECT_FALSE(host.fullscreen());
  }
  DesktopHost host(window_on(dir));
  EXPECT_FALSE(host.fullscreen());
}

// Without the option only a saved 1 opens fullscreen; a missing file, a missing setting, "yes" and
// 2 all open a window. With the option the saved 0 is overruled, and the new choice is written.
TEST(Fullscreen, TheCommandLineOpensItAndItIsRememberedLikeASwitch) {
  struct Case {
    const char* file;  // data.ini before, nullptr for none
    bool option;       // --fullscreen
    bool opens_fullscreen;
  } cases[] = {
      {nullptr, false, false},
      {"[SEC1]\nglobal.monedas=250\n", false, false},  // a save from before the setting
      {"[settings]\nfullscreen=1\n", false, true},
      {"[settings]\nfullscreen=0\n", false, false},
      {"[settings]\nfullscreen=yes\n", false, false},
      {"[settings]\nfullscreen=2\n", false, false},
      {nullptr, true, true},
      {"[settings]\nfullscreen=0\n", true, true},
  };
  MediaLibraries media;
  for (const Case& c : cases) {
    TempDir dir;
    if (c.file) dir.write("data.ini", c.file);
    const std::string what = std::string(c.file ? c.file : "no file") +
                             (c.option ? " with --fullscreen" : " without --fullscreen");
    CliOptions o = window_on(dir);
    o.fullscreen = c.option;
    {
      DesktopHost host(o);
      EXPECT_EQ(host.fullscreen(), c.opens_fullscreen) << what;
      ASSERT_TRUE(host.iterate()) << what;
    }
    // The first host is gone by now, so the second one, opened without the option, has only the
    // saved 1 to go by.
    if (c.option) {
      EXPECT_EQ(saved_setting(dir), "1") << what;
      DesktopHost host(window_on(dir));
      EXPECT_TRUE(host.fullscreen()) << what << ", the next run without it";
    }
  }
}

// Counts the lines of a recording that hold `event`.
int count_of(const std::string& text, const std::string& event) {
  int n = 0;
  // Counts occurrences, which equals lines as long as a line holds the event once.
  for (size_t at = text.find(event); at != std::string::npos; at = text.find(event, at + 1)) ++n;
  return n;
}

TEST(Fullscreen, TheWindowsKeysNeverReachTheGame) {
  TempDir dir;
  MediaLibraries media;
  CliOptions o = window_on(dir);
  o.record_file = dir.file("keys.input");
  o.frames = 40;
  o.frames_given = true;
  {
    DesktopHost host(o);
    ASSERT_TRUE(run_to(host, 5));
    press_f11();
    ASSERT_TRUE(run_to(host, 10));
    press_alt_enter();
    ASSERT_TRUE(run_to(host, 15));
    send_key(SDL_KEYDOWN, SDLK_RETURN);  // Enter alone is the game's
    send_key(SDL_KEYUP, SDLK_RETURN);
    while (host.iterate()) {
    }
    // The recording is finished before its file is read below.
    host.finish_recording();
  }
  const std::string recording = dir.read("keys.input");
  EXPECT_EQ(count_of(recording, "keydown enter"), 1) << recording;
  EXPECT_EQ(count_of(recording, "keyup enter"), 1) << recording;
  // The leading space and the bare "key" match presses and releases alike, so a total of 2 is just
  // the Enter pair counted above. The Alt press and release sent by press_alt_enter() leave no
  // line either.
  EXPECT_EQ(count_of(recording, " key"), 2) << recording;  // nothing else, F11 least of all
}

TEST(Fullscreen, SwitchingLeavesTheFlightsHashAlone) {
  // The same flight through the menus into level 1, once left alone and once switched back and
  // forth mid-menu and mid-level, in windows of their own.
  const auto fly = [](const TempDir& dir, const std::vector<uint64_t>& switches) {
    dir.write("data.ini", "[SEC1]\nglobal.monedas=2400\n[SEC2]\nglobal.stage=3\n");
    CliOptions o = window_on(dir);
    o.seed = 7;
    o.frames = 240;
    o.frames_given = true;
    o.input_file = std::string(UPDRAFT_FIXTURE_DIR) + "/app/record_play.input";
    o.record_file = dir.file("flight.input");
    MediaLibraries media;
    DesktopHost host(o);
    // The frames must rise, because run_to() returns at once for a total already passed and the
    // switch would then come late.
    for (const uint64_t at : switches) {
      EXPECT_TRUE(run_to(host, at));
      press_f11();
    }
    while (host.iterate()) {
    }
    host.finish_recording();
    // The hash comes from replaying the finished recording, not from the live host, so it covers
    // what was recorded.
    return InputScript::load(o.record_file).replay().hash;
  };
  TempDir plain, switched;
  const std::string hash = fly(plain, {});
  // Stops here if no full hash came back, since two empty ones would compare equal below.
  ASSERT_EQ(hash.size(), 16u);
  EXPECT_EQ(fly(switched, {50, 75, 160}), hash);
  // Three switches from a window: on, off, on.
  EXPECT_EQ(saved_setting(switched), "1");
  // The command line must reach the same hash from the switched flight's recording.
  const std::string report = updraft::testing::run_cli("--input " + switched.file("flight.input"));
  EXPECT_NE(report.find("\"hash\":\"" + hash + "\""), std::string::npos) << report;
}

}  // namespace
}  // namespace updraft::sdl
