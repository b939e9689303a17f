#include "runtime/sdl/atlas_cache.h"

#include <SDL.h>
#include <SDL_image.h>

namespace updraft::sdl {

AtlasCache::AtlasCache(SDL_Renderer* renderer, std::string folder)
    : renderer_(renderer), folder_(std::move(folder)) {}

AtlasCache::~AtlasCache() {
  for (auto& [name, t] : textures_) {
    if (t) SDL_DestroyTexture(t);
  }
}

SDL_Texture* AtlasCache::texture(const std::string& atlas) {
  auto [it, fresh] = textures_.try_emplace(atlas, nullptr);
  if (fresh) {
    const std::string path = folder_.empty() ? atlas : folder_ + "/" + atlas;
    it->second = IMG_LoadTexture(renderer_, path.c_str());
    if (it->second) {
      SDL_SetTextureBlendMode(it->second, SDL_BLENDMODE_BLEND);
    } else {
      SDL_Log("updraft: atlas %s: %s", path.c_str(), IMG_GetError());
    }
  }
  return it->second;
}

}  // namespace updraft::sdl
