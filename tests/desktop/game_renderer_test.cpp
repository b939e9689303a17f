// The renderer every host makes for a game.
#include "host/game_renderer.h"

#include <gtest/gtest.h>

#include "app/atlas_order.h"
#include "app/game.h"
#include "desktop/offscreen.h"
#include "runtime/screen.h"

namespace updraft::sdl {
namespace {

// The sprite that nearly every screen draws is shared into the atlases it is drawn among; a name
// that is no sprite of the game's would quietly share nothing.
TEST(GameRenderer, SharesTheSpriteEveryScreenDraws) {
  MediaLibraries media;
  const Game game(GameOptions{}, rt::Platform{});
  Canvas canvas(rt::kScreenWidth, rt::kScreenHeight);
  const auto renderer = host::make_game_renderer(canvas.renderer(), game);
  EXPECT_NE(renderer->shared_sprite(), rt::kNoSprite);
  EXPECT_EQ(renderer->shared_sprite(), game.sprites().find(kEveryScreenSprite));
}

}  // namespace
}  // namespace updraft::sdl
