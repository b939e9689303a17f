// Game pads through SDL: one unplugged lets go of what it held. And the first course flown in
// the window by real events, from the committed key and pad scripts frame by frame: key presses
// pushed into SDL's queue, and a virtual game controller (SDL's virtual joystick) plugged in
// after the window opened. The window records each flight; the recording reaches the finish
// headless, at the window's state hash.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/headless.h"
#include "app/input_script.h"
#include "desktop/host.h"
#include "desktop/offscreen.h"
#include "level/scenes.h"
#include "runtime/sdl/game_pads.h"
#include "runtime/sdl/input_collector.h"
#include "runtime/text_lines.h"
#include "state/temp_dir.h"

namespace updraft::sdl {
namespace {

using updraft::testing::TempDir;

constexpr uint64_t kFrames = 1900;  // the flight finishes at 1811

std::string flight(const char* name) {
  return std::string(UPDRAFT_FIXTURE_DIR) + "/levels/keys/" + name;
}

CliOptions level_one(const TempDir& dir) {
  CliOptions o;
  o.data_dir = dir.file("data");
  o.scene = level_scene_name(1);
  o.sets = {{"nivel", 1}, {"monedas", 0}, {"avion", 1}, {"musica", 0}};
  o.frames = kFrames;
  o.frames_given = true;
  o.record_file = dir.file("flight.input");
  return o;
}

SDL_Keycode keycode(const std::string& name) {
  if (name == "x") return SDLK_x;
  return SDL_GetKeyFromName(name.c_str());
}

void push_key(const std::string& name, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = keycode(name);
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

int16_t axis_of(const std::string& steps) {
  const int s = std::stoi(steps);
  return static_cast<int16_t>(s == 0 ? 0 : s < 0 ? -32768 : 32767 * s / rt::kStickSteps);
}

// Plays the script's lines of `frame` on the keyboard or the virtual pad.
void play(const std::vector<rt::TextLine>& lines, uint64_t frame, SDL_Joystick* pad) {
  for (const rt::TextLine& line : lines) {
    const auto& w = line.words;
    if (std::stoull(w[0]) != frame) continue;
    if (w[1] == "stick") {
      SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, axis_of(w[2]));
      SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, axis_of(w[3]));
    } else if (w[2] == "pad_a") {
      SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, w[1] == "keydown");
    } else {
      push_key(w[2], w[1] == "keydown");
    }
  }
}

SDL_Joystick* plug_virtual_pad(int* index) {
  // SDL keeps a pad's events from a window out of focus, and a window of the dummy driver
  // never has it.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  *index = SDL_JoystickAttachVirtualEx(&desc);
  EXPECT_GE(*index, 0) << SDL_GetError();
  EXPECT_TRUE(SDL_IsGameController(*index));
  SDL_Joystick* pad = SDL_JoystickOpen(*index);
  EXPECT_NE(pad, nullptr) << SDL_GetError();
  return pad;
}

// Flies the script in the window; the recording it leaves.
std::string fly_in_window(const TempDir& dir, const char* script, bool plug_pad) {
  const auto lines = rt::read_text_lines(flight(script));
  MediaLibraries media;
  DesktopHost host(level_one(dir));
  // A display frame that catches up would run two frames on the events meant for one, or play
  // the next frame's a frame late: under load the flight would not be the script's.
  host.catch_up_at_most(1);
  SDL_Joystick* pad = nullptr;
  int index = -1;
  if (plug_pad) pad = plug_virtual_pad(&index);
  // What the script does at frame f is in SDL's hands before the display frame that runs f.
  uint64_t played = 0;
  bool running = true;
  while (running) {
    for (uint64_t f = played + 1; f <= host.logic_frames() + 1; ++f) play(lines, f, pad);
    played = host.logic_frames() + 1;
    running = host.iterate();
    SDL_Delay(1);
  }
  EXPECT_EQ(host.logic_frames(), kFrames);
  host.finish_recording();
  if (pad) {
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(index);
  }
  return dir.file("flight.input");
}

void expect_finished_headless(const std::string& recording, const char* what) {
  const InputScript script = InputScript::load(recording);
  HeadlessConfig cfg;
  cfg.game.first_scene = level_scene_name(1);
  cfg.sets = {{"nivel", 1}, {"monedas", 0}, {"avion", 1}, {"musica", 0}};
  HeadlessSession session(cfg);
  session.run(kFrames, &script);
  std::string scenes;
  for (const auto& change : session.world().scene_log()) scenes += change.scene + " ";
  EXPECT_EQ(scenes, "room_nivel_001 room_nivel_completado ") << what;
  char hash[24];
  std::snprintf(hash, sizeof hash, "%016llx",
                static_cast<unsigned long long>(session.world().state_hash()));
  EXPECT_EQ(hash, script.replay().hash) << what;
}

// Pulled out with a button down and the stick pushed, a pad lets go of both: nothing stays held.
TEST(GamePads, AnUnpluggedPadLetsGoOfWhatItHeld) {
  ASSERT_TRUE(start_game_pads());
  InputCollector input;
  GamePads pads(input);
  auto pump = [&] {
    SDL_Event e;
    while (SDL_PollEvent(&e)) pads.handle(e);
  };
  int index = -1;
  SDL_Joystick* pad = plug_virtual_pad(&index);
  ASSERT_NE(pad, nullptr);
  pump();
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, 1);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -32768);
  pump();
  const rt::Input held = input.take_frame();
  EXPECT_TRUE(held.key_pressed(rt::Key::PadB) && held.key_held(rt::Key::PadB));
  EXPECT_EQ(held.stick_x, -rt::kStickSteps);
  SDL_JoystickClose(pad);
  SDL_JoystickDetachVirtual(index);
  pump();
  const rt::Input gone = input.take_frame();
  EXPECT_TRUE(gone.key_released(rt::Key::PadB));
  EXPECT_EQ(gone.keys_held, 0u);
  EXPECT_EQ(gone.stick_x, 0);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

TEST(WindowFlight, TheKeyboardFliesTheFirstCourseToItsFinish) {
  TempDir dir;
  const std::string recording = fly_in_window(dir, "nivel_001_seed_1.input", false);
  const std::string text = TempDir::read_file(recording);
  EXPECT_NE(text.find(" keydown x\n"), std::string::npos);
  EXPECT_NE(text.find(" keydown d\n"), std::string::npos);
  expect_finished_headless(recording, "keyboard");
}

TEST(WindowFlight, AGamePadPluggedInFliesTheFirstCourseToItsFinish) {
  TempDir dir;
  const std::string recording = fly_in_window(dir, "nivel_001_seed_1_pad.input", true);
  const std::string text = TempDir::read_file(recording);
  EXPECT_NE(text.find(" keydown pad_a\n"), std::string::npos);
  EXPECT_NE(text.find(" stick -16 0\n"), std::string::npos);
  expect_finished_headless(recording, "game pad");
}

}  // namespace
}  // namespace updraft::sdl
