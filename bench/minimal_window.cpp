// The least an SDL2 program does to show a picture: open a 480 x 800 window with a renderer,
// clear it and present once. Its start-up time and peak memory are the floor the game is
// measured against; it prints the same line as the game's --exit-after-first-frame.
// Usage: minimal_window [opengl|software]
#include <SDL.h>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  if (argc > 1) SDL_SetHint(SDL_HINT_RENDER_DRIVER, argv[1]);
  // As the game does: the software renderer hands its pixels to the window itself, without
  // an OpenGL renderer to copy them through.
  if (argc > 1 && SDL_strcmp(argv[1], "software") == 0) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "minimal_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window =
      SDL_CreateWindow("minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 480, 800, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "minimal_window: %s\n", SDL_GetError());
    return 1;
  }
  const std::chrono::duration<double, std::milli> ready =
      std::chrono::steady_clock::now() - started;
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  const std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - started;
  std::printf("first frame presented after %.1f ms (window and renderer ready after %.1f ms)\n",
              ms.count(), ready.count());
  std::fflush(stdout);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
