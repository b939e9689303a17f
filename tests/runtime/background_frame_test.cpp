// Which frame each tile of a many-framed background shows: every frame in each run, never the
// same twice in a row, and no short period for the eye to catch.
#include "runtime/background_frame.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace updraft::rt {
namespace {

std::vector<int> frames_from(int64_t first, int count, int frames) {
  std::vector<int> out;
  for (int64_t t = first; t < first + count; ++t) out.push_back(background_frame(t, frames));
  return out;
}

TEST(BackgroundFrame, EachRunShowsEveryFrameOnceAndNoneTwiceInARow) {
  for (const int frames : {3, 4, 5, kMaxBackgroundFrames}) {
    // From well behind the layer's corner (negative tiles) to well ahead of it.
    const int64_t first = -40 * frames;
    const std::vector<int> seen = frames_from(first, 80 * frames, frames);
    for (size_t i = 0; i < seen.size(); ++i) {
      ASSERT_GE(seen[i], 0) << frames << " frames, tile " << first + static_cast<int64_t>(i);
      ASSERT_LT(seen[i], frames) << frames << " frames, tile " << first + static_cast<int64_t>(i);
      if (i > 0) {
        EXPECT_NE(seen[i], seen[i - 1])
            << frames << " frames, tile " << first + static_cast<int64_t>(i);
      }
    }
    for (size_t run = 0; run < seen.size(); run += static_cast<size_t>(frames)) {
      const std::set<int> in_run(seen.begin() + static_cast<long>(run),
                                 seen.begin() + static_cast<long>(run) + frames);
      EXPECT_EQ(in_run.size(), static_cast<size_t>(frames)) << frames << " frames, run at " << run;
    }
  }
}

TEST(BackgroundFrame, TheGroundHasNoShortPeriod) {
  for (const int frames : {3, 4, kMaxBackgroundFrames}) {
    const std::vector<int> seen = frames_from(0, 400, frames);
    for (int period = 1; period <= 8 * frames; ++period) {
      bool repeats = true;
      for (size_t i = static_cast<size_t>(period); i < seen.size() && repeats; ++i) {
        repeats = seen[i] == seen[i - static_cast<size_t>(period)];
      }
      EXPECT_FALSE(repeats) << frames << " frames repeat every " << period << " tiles";
    }
  }
}

TEST(BackgroundFrame, FewFramesTakeTurnsOrStayAndManyAreCapped) {
  struct Case {
    int frames;
    std::vector<int> expected;  // tiles -2 to 3
  } cases[] = {
      {1, {0, 0, 0, 0, 0, 0}},
      {0, {0, 0, 0, 0, 0, 0}},  // a damaged count shows the first frame
      {2, {0, 1, 0, 1, 0, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(frames_from(-2, 6, c.frames), c.expected) << c.frames;
  for (const int f : frames_from(-50, 100, 3 * kMaxBackgroundFrames)) {
    EXPECT_LT(f, kMaxBackgroundFrames);
  }
}

}  // namespace
}  // namespace updraft::rt
