// The sprite atlases as textures, each loaded the first time a sprite in it is drawn, so the
// first screen waits only for the atlases it shows. Decoding a large PNG is the slowest step
// of start-up, so the host may name the first screen's atlases early: they are then decoded
// on a worker thread while the window and renderer are being made.
#pragma once

#include <future>
#include <map>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace updraft::sdl {

// Atlases being decoded on worker threads, by file name.
using PendingAtlases = std::map<std::string, std::future<SDL_Surface*>>;

// Starts decoding the atlases (file names relative to `folder`); needs no renderer, so the
// host can start it before it opens the window.
PendingAtlases decode_atlases(const std::string& folder, const std::vector<std::string>& atlases);

class AtlasCache {
 public:
  // Atlas file names are relative to `folder` (the manifest's folder).
  AtlasCache(SDL_Renderer* renderer, std::string folder);
  ~AtlasCache();
  AtlasCache(const AtlasCache&) = delete;
  AtlasCache& operator=(const AtlasCache&) = delete;

  // Takes atlases decoded in the background; texture() then waits for them as needed.
  void adopt(PendingAtlases pending);
  // Null when the file is missing or unreadable (logged once; its sprites are not drawn).
  SDL_Texture* texture(const std::string& atlas);

 private:
  SDL_Renderer* renderer_;
  std::string folder_;
  std::map<std::string, SDL_Texture*> textures_;
  PendingAtlases decoding_;
};

}  // namespace updraft::sdl
