#include "app/atlas_order.h"

#include <algorithm>
#include <exception>

namespace updraft {

std::vector<std::string> atlases_of_scene(Game& game, const std::string& scene) {
  std::vector<std::string> out;
  const rt::SpriteRegistry& sprites = game.sprites();
  auto add = [&](const std::string& sprite) {
    const rt::SpriteId id = sprites.find(sprite);
    if (id == rt::kNoSprite) return;
    const std::string& atlas = sprites.info(id).atlas;
    if (!atlas.empty() && std::find(out.begin(), out.end(), atlas) == out.end()) {
      out.push_back(atlas);
    }
  };
  try {
    const rt::SceneDef& def = game.scenes().get(scene, game.kinds());
    for (const auto& bg : def.backgrounds) add(bg.image);
    for (const auto& p : def.placements) add(game.kinds().kind(game.kinds().id(p.kind)).def.sprite);
  } catch (const std::exception&) {
    // A scene that does not load is reported when the game opens it.
  }
  return out;
}

std::vector<std::string> all_atlases(const rt::SpriteRegistry& sprites) {
  std::vector<std::string> out;
  for (size_t i = 0; i < sprites.size(); ++i) {
    const std::string& atlas = sprites.info(static_cast<rt::SpriteId>(i)).atlas;
    if (!atlas.empty() && std::find(out.begin(), out.end(), atlas) == out.end()) {
      out.push_back(atlas);
    }
  }
  return out;
}

}  // namespace updraft
