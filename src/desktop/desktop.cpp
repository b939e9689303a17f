#include "desktop/desktop.h"

#include <SDL.h>

#include <chrono>
#include <iostream>

#include "desktop/host.h"
#include "desktop/offscreen.h"

namespace updraft {

namespace {

// Without vsync the loop would spin; it sleeps out the rest of a 60 Hz display frame.
void pace(uint64_t frame_start) {
  const uint64_t freq = SDL_GetPerformanceFrequency();
  const uint64_t spent = SDL_GetPerformanceCounter() - frame_start;
  const uint64_t period = freq / sdl::kLogicRate;
  if (spent < period) SDL_Delay(static_cast<Uint32>((period - spent) * 1000 / freq));
}

int run_window(const CliOptions& options) {
  const auto started = std::chrono::steady_clock::now();
  sdl::MediaLibraries media;
  sdl::DesktopHost host(options);
  while (true) {
    const uint64_t frame_start = SDL_GetPerformanceCounter();
    if (!host.iterate()) break;
    if (host.presented_frames() == 1 && options.exit_after_first_frame) {
      const std::chrono::duration<double, std::milli> ms =
          std::chrono::steady_clock::now() - started;
      const std::chrono::duration<double, std::milli> window = host.renderer_ready() - started;
      std::cout << "first frame presented after " << ms.count() << " ms (window and renderer "
                << "ready after " << window.count() << " ms)" << std::endl;
      break;
    }
    if (host.paused()) {
      SDL_WaitEventTimeout(nullptr, 100);  // nothing to do until the window comes back
    } else if (!host.vsync() || !host.presented_now()) {
      pace(frame_start);  // a frame not presented did not wait for the display either
    }
  }
  host.finish_recording();
  if (options.frames_given) {
    // A run of a set length reports how many of its frames reached the screen.
    const std::chrono::duration<double> s = std::chrono::steady_clock::now() - started;
    std::cout << "presented " << host.presented_frames() << " frames in " << s.count() << " s\n";
  }
  return 0;
}

}  // namespace

int run_desktop(const CliOptions& options) {
  if (!options.label_sheet.empty()) return sdl::run_label_sheet(options);
  if (!options.screenshot.empty()) return sdl::run_screenshot(options);
  try {
    const int code = run_window(options);
    SDL_Quit();
    return code;
  } catch (const std::exception& e) {
    std::cerr << "updraft: " << e.what() << '\n';
    SDL_Quit();
    return 1;
  }
}

}  // namespace updraft
