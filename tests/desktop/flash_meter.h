// Measures flashing in drawn frames, as the common photosensitivity guideline counts it: a
// flash is a pair of opposite changes in relative luminance of a tenth or more over a quarter
// of the viewer's central field, and no more than three may come in a second.
//
// The field is taken as the guideline takes it for a screen at a usual distance, a third of the
// screen each way (341 x 256 on 1024 x 768; here 160 x 267), at every step of a ninth of the
// screen across and down. A window's mean relative luminance changing by kLargeChange (a tenth
// over a quarter of the window) from its last turning point counts as one large change. The
// guideline leaves out changes whose darker side is above 0.8; this counts those too. A frame that
// was not drawn (the host shows the last picture) repeats the last one.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace updraft::testing {

class FlashMeter {
 public:
  static constexpr double kLargeChange = 0.1 / 4;
  static constexpr int kFramesPerSecond = 60;

  // Adds a frame drawn into a 480 x 800 surface.
  void add_frame(SDL_Surface* surface) {
    std::array<double, kCells * kCells> cells{};
    std::array<int, kCells * kCells> samples{};
    SDL_LockSurface(surface);
    const auto* pixels = static_cast<const uint8_t*>(surface->pixels);
    for (int y = 0; y < surface->h; y += kSample) {
      const auto* row = reinterpret_cast<const uint32_t*>(pixels + y * surface->pitch);
      const int cy = y * kCells / surface->h;
      for (int x = 0; x < surface->w; x += kSample) {
        Uint8 r, g, b;
        SDL_GetRGB(row[x], surface->format, &r, &g, &b);
        const auto cell = static_cast<size_t>(cy * kCells + x * kCells / surface->w);
        cells[cell] += 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
        ++samples[cell];
      }
    }
    SDL_UnlockSurface(surface);
    for (size_t c = 0; c < cells.size(); ++c) cells[c] /= std::max(1, samples[c]);
    last_ = cells;
    count_frame();
  }
  void repeat_last_frame() { count_frame(); }

  // The most large changes that any window made within any kFramesPerSecond frames in a row.
  int most_changes_in_a_second() const {
    int most = 0;
    for (const Window& w : windows_) {
      for (size_t first = 0, last = 0; last < w.changes.size(); ++last) {
        while (w.changes[last] - w.changes[first] >= kFramesPerSecond) ++first;
        most = std::max(most, static_cast<int>(last - first + 1));
      }
    }
    return most;
  }
  uint64_t frames() const { return frame_; }

 private:
  static constexpr int kCells = 9;        // the screen in ninths, each way
  static constexpr int kWindowCells = 3;  // a window is a third of the screen each way
  static constexpr int kSample = 2;       // every other pixel, each way
  static constexpr int kPlaces = kCells - kWindowCells + 1;

  struct Window {
    bool started = false;
    int direction = 0;              // of the last change: +1 brighter, -1 darker, 0 none yet
    double turning = 0;             // the extreme since the last change
    std::vector<uint64_t> changes;  // the frames with a large change
  };

  static double linear(Uint8 v) {
    static const std::array<double, 256> table = [] {
      std::array<double, 256> t{};
      for (int i = 0; i < 256; ++i) {
        const double c = i / 255.0;
        t[static_cast<size_t>(i)] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
      }
      return t;
    }();
    return table[v];
  }

  void count_frame() {
    ++frame_;
    for (int wy = 0; wy < kPlaces; ++wy) {
      for (int wx = 0; wx < kPlaces; ++wx) {
        double sum = 0;
        for (int y = wy; y < wy + kWindowCells; ++y) {
          for (int x = wx; x < wx + kWindowCells; ++x)
            sum += last_[static_cast<size_t>(y * kCells + x)];
        }
        track(windows_[static_cast<size_t>(wy * kPlaces + wx)],
              sum / (kWindowCells * kWindowCells));
      }
    }
  }

  void track(Window& w, double v) {
    if (!w.started) {
      w.started = true;
      w.turning = v;
      return;
    }
    // On past the turning point the way of the last change: the turning point moves with it.
    if ((w.direction > 0 && v > w.turning) || (w.direction < 0 && v < w.turning)) {
      w.turning = v;
      return;
    }
    if (std::fabs(v - w.turning) < kLargeChange) return;
    w.direction = v > w.turning ? 1 : -1;
    w.turning = v;
    w.changes.push_back(frame_);
  }

  std::array<double, kCells * kCells> last_{};
  std::array<Window, kPlaces * kPlaces> windows_{};
  uint64_t frame_ = 0;
};

}  // namespace updraft::testing
