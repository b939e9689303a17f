#include "runtime/sdl/atlas_cache.h"

#include <SDL.h>
#include <SDL_image.h>

namespace updraft::sdl {

namespace {

std::string path_in(const std::string& folder, const std::string& atlas) {
  return folder.empty() ? atlas : folder + "/" + atlas;
}

}  // namespace

PendingAtlases decode_atlases(const std::string& folder, const std::vector<std::string>& atlases) {
  PendingAtlases pending;
  for (const std::string& atlas : atlases) {
    if (pending.count(atlas)) continue;
    // Only decoding runs on the worker; textures are made on the renderer's thread.
    pending.emplace(atlas, std::async(std::launch::async, [path = path_in(folder, atlas)] {
                      return IMG_Load(path.c_str());
                    }));
  }
  return pending;
}

AtlasCache::AtlasCache(SDL_Renderer* renderer, std::string folder)
    : renderer_(renderer), folder_(std::move(folder)) {}

AtlasCache::~AtlasCache() {
  for (auto& [name, pending] : decoding_) {
    if (SDL_Surface* s = pending.get()) SDL_FreeSurface(s);
  }
  for (auto& [name, t] : textures_) {
    if (t) SDL_DestroyTexture(t);
  }
}

void AtlasCache::adopt(PendingAtlases pending) {
  for (auto& [atlas, future] : pending) {
    if (!textures_.count(atlas) && !decoding_.count(atlas)) {
      decoding_.emplace(atlas, std::move(future));
    } else if (SDL_Surface* s = future.get()) {
      SDL_FreeSurface(s);
    }
  }
}

SDL_Texture* AtlasCache::texture(const std::string& atlas) {
  auto [it, fresh] = textures_.try_emplace(atlas, nullptr);
  if (fresh) {
    const std::string path = path_in(folder_, atlas);
    if (auto pending = decoding_.find(atlas); pending != decoding_.end()) {
      SDL_Surface* s = pending->second.get();
      decoding_.erase(pending);
      if (s) {
        it->second = SDL_CreateTextureFromSurface(renderer_, s);
        SDL_FreeSurface(s);
      }
    } else {
      it->second = IMG_LoadTexture(renderer_, path.c_str());
    }
    if (it->second) {
      SDL_SetTextureBlendMode(it->second, SDL_BLENDMODE_BLEND);
    } else {
      SDL_Log("updraft: atlas %s: %s", path.c_str(), IMG_GetError());
    }
  }
  return it->second;
}

}  // namespace updraft::sdl
