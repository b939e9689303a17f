// The headless recorders keep a run of identical calls at a steady pace once, and give every
// call back, with its frame, when unfolded.
#include "runtime/headless/recorders.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace updraft::rt {
namespace {

using Made = std::vector<std::pair<uint64_t, std::string>>;  // frame, operation

// One case for the parameterised test: the calls are added in order, must all come back from
// each(), and must fold into the given number of entries.
struct Fold {
  const char* name;
  Made calls;
  size_t kept;  // entries the log holds
};

class Folds : public ::testing::TestWithParam<Fold> {};

TEST_P(Folds, KeepEveryCallAndItsFrame) {
  uint64_t now = 0;
  CallLog log;
  // The lambda reads now by reference, so now has to be set before each add for the call to get
  // its own frame.
  log.clock = [&] { return now; };
  for (const auto& [frame, what] : GetParam().calls) {
    now = frame;
    log.add(what, {"x"});
  }
  Made back;
  log.each([&](uint64_t frame, const std::string& what, const std::vector<std::string>& args) {
    EXPECT_EQ(args, std::vector<std::string>{"x"});
    back.emplace_back(frame, what);
  });
  EXPECT_EQ(back, GetParam().calls);
  EXPECT_EQ(log.calls.size(), GetParam().kept);
}

// A run breaks when its pace changes or another call comes between. In pace_changes, frames 1 and
// 2 set a step of 1, so 4 opens a second run, which 6 continues at a step of 2. In interleaved,
// each call differs from the one just before it, so all 4 stay apart.
INSTANTIATE_TEST_SUITE_P(
    , Folds,
    ::testing::Values(Fold{"every_frame", {{1, "move"}, {2, "move"}, {3, "move"}, {4, "move"}}, 1},
                      Fold{"every_fifth_frame", {{10, "play"}, {15, "play"}, {20, "play"}}, 1},
                      Fold{"same_frame", {{7, "stop"}, {7, "stop"}, {7, "stop"}}, 1},
                      Fold{"pace_changes", {{1, "play"}, {2, "play"}, {4, "play"}, {6, "play"}}, 2},
                      Fold{"same_frame_then_next", {{7, "stop"}, {7, "stop"}, {8, "stop"}}, 2},
                      Fold{"interleaved", {{1, "a"}, {1, "b"}, {2, "a"}, {2, "b"}}, 4},
                      Fold{"other_between", {{1, "a"}, {2, "a"}, {3, "b"}, {4, "a"}, {5, "a"}}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CallLog, OtherArgumentsStartANewRun) {
  CallLog log;
  log.add("move_banner", {"80", "0"});
  log.add("move_banner", {"80", "0"});
  log.add("move_banner", {"-500", "-500"});
  ASSERT_EQ(log.calls.size(), 2u);
  // The count includes the first call of the run, so two equal calls give 2.
  EXPECT_EQ(log.calls[0].repeat, 2u);
  EXPECT_EQ(log.calls[1].args, (std::vector<std::string>{"-500", "-500"}));
}

TEST(RecordingAds, EachPlaceOfTheBannerIsWrittenAsItWas) {
  // The banner is placed every frame, mostly where it already was; each place is logged in its
  // own words, 0 and -0 apart, in runs of the same place.
  uint64_t now = 0;
  CallLog log;
  log.clock = [&] { return now; };
  RecordingAds ads(&log);
  const std::pair<double, double> places[] = {{80, 0}, {80, 0},    {-500, -500}, {-500, -500},
                                              {80, 0}, {80, -0.0}, {80.5, 0}};
  for (const auto& [x, y] : places) {
    // One frame passes per move, so the pace is steady and just a change of place can end a run.
    ++now;
    ads.move_banner(x, y);
  }
  std::vector<std::pair<std::vector<std::string>, uint64_t>> runs;
  // The seven moves give five entries, 2 + 2 + 1 + 1 + 1; the later return to 80, 0 does not join
  // the first run, because -500, -500 lies between.
  for (const Call& c : log.calls) runs.emplace_back(c.args, c.repeat);
  const std::vector<std::pair<std::vector<std::string>, uint64_t>> want = {{{"80", "0"}, 2},
                                                                           {{"-500", "-500"}, 2},
                                                                           {{"80", "0"}, 1},
                                                                           {{"80", "-0"}, 1},
                                                                           {{"80.5", "0"}, 1}};
  EXPECT_EQ(runs, want);
  EXPECT_EQ(ads.banner_x(), 80.5);
}

}  // namespace
}  // namespace updraft::rt
