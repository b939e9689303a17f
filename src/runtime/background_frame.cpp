#include "runtime/background_frame.h"

#include <algorithm>
#include <array>
#include <utility>

namespace updraft::rt {
namespace {

// SplitMix64's finaliser: every bit of the input stirs every bit of the output.
uint64_t stir(uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

using Order = std::array<int, kMaxBackgroundFrames>;

// The frames of run `run` in the order it shows them, shuffled by a hash of the run's number.
Order run_order(int64_t run, int frames) {
  Order order{};
  for (int i = 0; i < frames; ++i) order[static_cast<size_t>(i)] = i;
  uint64_t h = static_cast<uint64_t>(run);
  for (int i = frames - 1; i > 0; --i) {
    h = stir(h);
    const auto j = static_cast<size_t>(h % static_cast<uint64_t>(i + 1));
    std::swap(order[static_cast<size_t>(i)], order[j]);
  }
  return order;
}

}  // namespace

int background_frame(int64_t tile, int frames) {
  frames = std::min(frames, kMaxBackgroundFrames);
  if (frames <= 1) return 0;
  const int64_t run = (tile >= 0 ? tile : tile - (frames - 1)) / frames;  // rounded down
  const auto at = static_cast<size_t>(tile - run * frames);
  if (frames == 2) return static_cast<int>(at);  // two frames can only take turns
  Order order = run_order(run, frames);
  // A run that would open with the frame the run before it closed on swaps its first two. Its
  // last frame stays where it is, so the next run's test reads the same frame either way.
  if (order[0] == run_order(run - 1, frames)[static_cast<size_t>(frames - 1)]) {
    std::swap(order[0], order[1]);
  }
  return order[at];
}

}  // namespace updraft::rt
