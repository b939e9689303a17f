/*
 * Builds a renderer from the game's sprites and fonts folder, with the shared sprite registered
 * before the host receives it.
 */
#include "host/game_renderer.h"

#include "app/atlas_order.h"

namespace updraft::host {

std::unique_ptr<sdl::Renderer> make_game_renderer(SDL_Renderer* target, const Game& game) {
  auto renderer =
      std::make_unique<sdl::Renderer>(target, game.sprites(), game.asset_dir() + "/fonts");
  renderer->share_sprite(kEveryScreenSprite);
  return renderer;
}

}  // namespace updraft::host
