// The least an SDL2 program does to draw with textures at all: the minimal window, plus one
// blended 480 x 800 texture drawn over the whole window every frame at 60 frames a second. Its
// peak memory and CPU are the floor under any textured drawing on this renderer (for Mesa's
// OpenGL on the processor, its compiled shaders and buffers), with none of the game's
// libraries or pictures. The rasteriser is asked for one thread, as the game asks. It prints the
// same line as the game's --exit-after-first-frame once its first frame is up, so that its
// start-up is the floor of a first textured frame.
// Usage: textured_window [opengl|software] [frames, 180 by default; 0 runs until stopped]
#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 800;
constexpr double kFrameMs = 1000.0 / 60.0;

// A soft diagonal of every colour and half-transparent pixels, so that blending has work to do.
std::vector<uint32_t> picture() {
  std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const auto r = static_cast<uint32_t>(x * 255 / kWidth);
      const auto g = static_cast<uint32_t>(y * 255 / kHeight);
      const auto b = static_cast<uint32_t>((x + y) & 255);
      const uint32_t a = ((x / 16 + y / 16) % 2) ? 255 : 128;
      pixels[static_cast<size_t>(y) * kWidth + x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  return pixels;
}

}  // namespace

int main(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  if (argc > 1) SDL_SetHint(SDL_HINT_RENDER_DRIVER, argv[1]);
  if (argc > 1 && SDL_strcmp(argv[1], "software") == 0) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  const long frames = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 180;
  setenv("LP_NUM_THREADS", "1", 0);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "textured_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("textured", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        kWidth, kHeight, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  const std::chrono::duration<double, std::milli> ready =
      std::chrono::steady_clock::now() - started;
  SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                      SDL_TEXTUREACCESS_STATIC, kWidth, kHeight)
                                  : nullptr;
  if (!texture) {
    std::fprintf(stderr, "textured_window: %s\n", SDL_GetError());
    return 1;
  }
  const std::vector<uint32_t> pixels = picture();
  SDL_UpdateTexture(texture, nullptr, pixels.data(), kWidth * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  const uint64_t start = SDL_GetPerformanceCounter();
  const double ms_per_tick = 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
  bool quit = false;
  for (long frame = 0; !quit && (frames == 0 || frame < frames); ++frame) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) quit = quit || event.type == SDL_QUIT;  // SIGTERM too
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    if (frame == 0) {
      const std::chrono::duration<double, std::milli> ms =
          std::chrono::steady_clock::now() - started;
      std::printf("first frame presented after %.1f ms (window and renderer ready after %.1f "
                  "ms)\n",
                  ms.count(), ready.count());
      std::fflush(stdout);
    }
    // Paced by the clock, not by the display, which under Xvfb has no refresh to wait for.
    const double due = static_cast<double>(frame + 1) * kFrameMs;
    const double now = static_cast<double>(SDL_GetPerformanceCounter() - start) * ms_per_tick;
    if (due > now) SDL_Delay(static_cast<uint32_t>(due - now));
  }
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
