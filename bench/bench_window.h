// A shown 480 x 800 window with an SDL2 renderer of the named driver, as the game opens it:
// draw calls batched, textures filtered linearly, one rasteriser thread for Mesa's OpenGL on
// the processor. For the drawing benchmarks; run them under a display, e.g. `xvfb-run -a`.
#pragma once

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "runtime/sdl/rasteriser.h"

namespace updraft::bench {

struct BenchWindow {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;

  explicit BenchWindow(const char* driver) {
    sdl::prefer_one_rasteriser_thread();
    sdl::use_render_driver(driver);
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    window = SDL_CreateWindow("bench", 0, 0, 480, 800, SDL_WINDOW_SHOWN);
    if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE);
  }
  ~BenchWindow() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  BenchWindow(const BenchWindow&) = delete;
  BenchWindow& operator=(const BenchWindow&) = delete;

  // Whether the window opened; labels the run with the renderer's name, or skips it with why.
  bool ready(benchmark::State& state) const {
    if (!renderer) {
      state.SkipWithError("no window: run under a display (xvfb-run -a)");
      return false;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    state.SetLabel(info.name);
    return true;
  }
};

}  // namespace updraft::bench
