// The window's icon: the committed one is taken, and a missing or broken one leaves the window
// as it was.
#include "runtime/sdl/window_icon.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "state/temp_dir.h"

namespace updraft::sdl {
namespace {

TEST(WindowIcon, TheCommittedIconIsTakenAndABadOneIsRefused) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("icon", 0, 0, 48, 80, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  testing::TempDir tmp;
  tmp.write("text.png", "not a picture");
  struct Case {
    std::string png;
    bool taken;
  };
  const Case cases[] = {
      {std::string(UPDRAFT_DEFAULT_ASSET_DIR) + "/icon.png", true},
      {tmp.file("missing.png"), false},
      {tmp.file("text.png"), false},
  };
  for (const Case& c : cases) EXPECT_EQ(set_window_icon(window, c.png), c.taken) << c.png;
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace updraft::sdl
