// The sprite atlases as textures, each loaded the first time a sprite in it is drawn, so the
// first screen waits only for the atlases it shows.
#pragma once

#include <map>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;

namespace updraft::sdl {

class AtlasCache {
 public:
  // Atlas file names are relative to `folder` (the manifest's folder).
  AtlasCache(SDL_Renderer* renderer, std::string folder);
  ~AtlasCache();
  AtlasCache(const AtlasCache&) = delete;
  AtlasCache& operator=(const AtlasCache&) = delete;

  // Null when the file is missing or unreadable (logged once; its sprites are not drawn).
  SDL_Texture* texture(const std::string& atlas);

 private:
  SDL_Renderer* renderer_;
  std::string folder_;
  std::map<std::string, SDL_Texture*> textures_;
};

}  // namespace updraft::sdl
