// The window's save: taken by one game at a time, and written as the window loses focus, not
// only by the play-time clock (SDL's dummy video driver).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/save_folder.h"
#include "desktop/host.h"
#include "desktop/offscreen.h"
#include "state/temp_dir.h"

namespace updraft::sdl {
namespace {

using updraft::testing::TempDir;

CliOptions window_on(const TempDir& dir) {
  CliOptions o;
  o.data_dir = dir.path();
  o.sets = {{"monedas", 300}};  // progress made since the save was read
  return o;
}

void send_window_event(SDL_WindowEventID what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = static_cast<Uint8>(what);
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

TEST(WindowSave, LosingFocusSavesAtOnce) {
  TempDir dir;
  dir.write("data.ini", "[SEC1]\nglobal.monedas=250\n");
  MediaLibraries media;
  DesktopHost host(window_on(dir));
  ASSERT_TRUE(host.iterate());
  ASSERT_LT(host.logic_frames(), 60u) << "the clock's own save came first";
  EXPECT_EQ(dir.read("data.ini"), "[SEC1]\nglobal.monedas=250\n");
  send_window_event(SDL_WINDOWEVENT_FOCUS_LOST);
  ASSERT_TRUE(host.iterate());
  EXPECT_TRUE(host.paused());
  EXPECT_NE(dir.read("data.ini").find("global.monedas=300\n"), std::string::npos)
      << dir.read("data.ini");
}

TEST(WindowSave, ASecondWindowOnTheSameSaveStopsWithoutTouchingIt) {
  TempDir dir;
  dir.write("data.ini", "[SEC1]\nglobal.monedas=250\n");
  MediaLibraries media;
  DesktopHost first(window_on(dir));
  ::unsetenv("DISPLAY");  // the message box must fail at once here, not wait for a click
  ::unsetenv("WAYLAND_DISPLAY");
  EXPECT_THROW(DesktopHost second(window_on(dir)), SaveInUse);
  EXPECT_EQ(dir.read("data.ini"), "[SEC1]\nglobal.monedas=250\n");
}

}  // namespace
}  // namespace updraft::sdl
