// The sprite atlases as textures, each loaded the first time a sprite in it is drawn, so the
// first screen waits only for the atlases it shows. Decoding a large PNG is the slowest step
// of start-up, so the host may name the first screen's atlases early: they are then decoded
// on a worker thread while the window and renderer are being made. Once the game is showing,
// the host has the atlases of the screens to come decoded in the background too, so that no
// later screen stalls on its first frame (their textures are made on the render thread, one
// per frame), and frees those that no coming screen draws.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/sdl/turned_pieces.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace updraft::sdl {

// Atlases being decoded on worker threads, by file name.
using PendingAtlases = std::map<std::string, std::future<SDL_Surface*>>;

// Starts decoding the atlases (file names relative to `folder`); needs no renderer, so the
// host can start it before it opens the window.
PendingAtlases decode_atlases(const std::string& folder, const std::vector<std::string>& atlases);

class BackgroundDecoder;

// Which pixels of an atlas let anything through, kept from its decoded picture so that what is
// cut from it can be judged without reading the texture back: a wait on the GPU, which in a
// browser costs the first frames a tenth of a second and more.
struct AtlasAlpha {
  int w = 0, h = 0;
  bool opaque = false;  // every pixel fully opaque; then the two masks are left empty
  // One bit a pixel, row after row, 64 to a word: not fully clear, and fully opaque.
  std::vector<uint64_t> seen, solid;

  // None when the picture's format keeps its alpha in a palette, which is not looked into.
  static std::optional<AtlasAlpha> of(const SDL_Surface* surface);
  // Over a rectangle of the atlas, which must lie inside it.
  bool any_seen(int x, int y, int w, int h) const;
  bool all_solid(int x, int y, int w, int h) const;
};

// Sets the process's heap for pictures made and freed as screens change: freed ones go back
// to the system, and the renderer's per-frame buffers stay put. Every cache sets it when made;
// a program that draws without one may set it too.
void keep_pictures_off_the_heap();

class AtlasCache {
 public:
  // Atlas file names are relative to `folder` (the manifest's folder).
  AtlasCache(SDL_Renderer* renderer, std::string folder);
  ~AtlasCache();
  AtlasCache(const AtlasCache&) = delete;
  AtlasCache& operator=(const AtlasCache&) = delete;

  // Takes atlases decoded in the background; texture() then waits for them as needed.
  void adopt(PendingAtlases pending);
  // Decodes these atlases one after another on a worker thread, leaving out any already
  // loaded or being decoded; a later call queues what it adds behind them. Each is decoded
  // once the one before has become a texture, so at most one decoded picture waits at a time.
  // Destroying the cache lets a decode in progress finish and drops the ones not yet begun.
  void preload(const std::vector<std::string>& atlases);
  // Frees the textures of the atlases not named here, and drops them from the queue; a freed
  // atlas is decoded again the next time one of its sprites is drawn. A decode under way is
  // left to finish.
  void retain(const std::vector<std::string>& atlases);
  // Both, as a screen change asks: the others are freed first, when `free_others`, so that
  // their memory is back before the new decodes begin.
  void hold(const std::vector<std::string>& atlases, bool free_others) {
    if (free_others) retain(atlases);
    preload(atlases);
  }
  // Makes the texture of one atlas whose background decode has finished, if there is one;
  // true when it did. The host calls it at the start of each frame.
  bool upload_ready();
  // Null when the file is missing or unreadable (logged once; its sprites are not drawn). An
  // atlas still decoding in the background is waited for, not decoded a second time.
  SDL_Texture* texture(const std::string& atlas);
  // Waits, at most `bound`, until the background decodes can go no further before the cache
  // takes a picture: none is under way, and none is queued or one decoded waits for
  // upload_ready(). True when they got there (at once without a worker). Tests wait on this
  // rather than on the clock.
  bool wait_for_background(std::chrono::milliseconds bound);
  // Whether every pixel of the atlas, once a texture, is fully opaque.
  bool opaque(const std::string& atlas) const {
    const AtlasAlpha* a = alpha(atlas);
    return a && a->opaque;
  }
  // Called with each atlas's decoded picture as its texture is made, before the picture goes.
  void on_upload(std::function<void(const std::string& atlas, const SDL_Surface& picture)> f) {
    on_upload_ = std::move(f);
  }
  // The atlas's alpha, once a texture; null when it is not known.
  const AtlasAlpha* alpha(const std::string& atlas) const {
    const auto it = alphas_.find(atlas);
    return it == alphas_.end() ? nullptr : &it->second;
  }
  // Quarter-turned copies of pieces of the atlases, freed with their atlas.
  TurnedPieces& turned() { return turned_; }

 private:
  SDL_Texture* upload(const std::string& atlas, SDL_Surface* surface);
  SDL_Surface* take_decoded(PendingAtlases::iterator pending);

  SDL_Renderer* renderer_;
  std::string folder_;
  std::map<std::string, SDL_Texture*> textures_;
  std::map<std::string, AtlasAlpha> alphas_;  // of the atlases in textures_
  PendingAtlases decoding_;
  std::unique_ptr<BackgroundDecoder> background_;  // made by the first preload
  std::function<void(const std::string&, const SDL_Surface&)> on_upload_;
  TurnedPieces turned_;
};

}  // namespace updraft::sdl
