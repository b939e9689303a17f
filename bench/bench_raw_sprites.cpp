// The floor for drawing sprites: the same sprites as bench_draw's "sprites" case, drawn by a
// hand-written SDL2 loop straight to the portrait window, with every position, angle and
// source rectangle worked out before the loop. Only the manifest is read through the game's
// code; the drawing is SDL2's alone. The heap keeps the policy the game's atlas cache sets,
// since with glibc's own the renderer's per-frame buffers are handed back and faulted in again
// every frame, which would measure the allocator rather than the drawing.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "bench/bench_window.h"
#include "bench/sprite_field.h"
#include "runtime/sdl/atlas_cache.h"

namespace updraft::bench {
namespace {

const std::string kAssets = UPDRAFT_DEFAULT_ASSET_DIR;

struct Prepared {
  SDL_Texture* texture;
  SDL_Rect src;
  SDL_FRect dst;
  SDL_FPoint pivot;
  double angle;  // clockwise, as SDL takes it
};

void BM_RawSprites(benchmark::State& state, const char* driver) {
  sdl::keep_pictures_off_the_heap();
  BenchWindow w(driver);
  if (!w.ready(state)) return;
  rt::SpriteRegistry reg;
  reg.load_manifest(kAssets + "/sprites/sprites.txt");
  std::map<std::string, SDL_Texture*> atlases;
  std::vector<Prepared> sprites;
  const rt::CameraView view(kCamera);
  for (const FieldSprite& s : sprite_field(reg, static_cast<int>(state.range(0)))) {
    const rt::SpriteInfo& in = reg.info(s.sprite);
    SDL_Texture*& tex = atlases[in.atlas];
    if (!tex) {
      SDL_Surface* surface = IMG_Load((reg.manifest_dir() + "/" + in.atlas).c_str());
      tex = surface ? SDL_CreateTextureFromSurface(w.renderer, surface) : nullptr;
      SDL_FreeSurface(surface);
      if (!tex) {
        state.SkipWithError("no atlas");
        return;
      }
      SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
    // Placed as the renderer places it; the camera's turn adds to each sprite's own.
    const float col = static_cast<float>(view.screen_x(s.x, s.y));
    const float row = static_cast<float>(view.screen_y(s.x, s.y));
    // A frame cut to its visible pixels is drawn at its place in the frame; an empty one not.
    const rt::FramePiece p = rt::frame_piece(in, s.frame);
    if (p.w <= 0 || p.h <= 0) continue;
    const auto ox = static_cast<float>(in.origin_x - p.dx);
    const auto oy = static_cast<float>(in.origin_y - p.dy);
    sprites.push_back({tex,
                       {p.x, p.y, p.w, p.h},
                       {col - ox, row - oy, static_cast<float>(p.w), static_cast<float>(p.h)},
                       {ox, oy},
                       -(s.angle + view.turn())});
  }
  for (auto _ : state) {
    SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
    SDL_RenderClear(w.renderer);
    for (const Prepared& p : sprites) {
      SDL_RenderCopyExF(w.renderer, p.texture, &p.src, &p.dst, p.angle, &p.pivot, SDL_FLIP_NONE);
    }
    SDL_RenderPresent(w.renderer);
  }
  for (auto& [name, tex] : atlases) SDL_DestroyTexture(tex);
}

BENCHMARK_CAPTURE(BM_RawSprites, opengl, "opengl")
    ->Arg(500)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RawSprites, software, "software")
    ->Arg(500)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace updraft::bench
