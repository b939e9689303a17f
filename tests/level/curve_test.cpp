// The difficulty curve as the course files hold it. A course's difficulty figure is the weighted
// count of its hazards (tools/levels/weights.tsv) per second of flight from the craft's start to
// the finish marker: the curve rises in waves, the second series is the hardest, and each kind
// arrives a few at a time in a gentle course, its first one with room around it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "level/level_run.h"
#include "level/scenes.h"
#include "runtime/text_lines.h"
#include "state/levels.h"

namespace updraft::testing {
namespace {

constexpr double kCraftStart = 400;
constexpr double kPxPerSecond = 240;

struct Course {
  int level;
  double figure;
  std::vector<rt::Placement> hazards;  // the weighted kinds only, in course order
};

std::map<std::string, double> weights() {
  std::map<std::string, double> w;
  for (const auto& line : rt::read_text_lines(std::string(UPDRAFT_DEFAULT_ASSET_DIR) +
                                              "/../tools/levels/weights.tsv")) {
    if (line.words.size() == 2 && line.words[0] != "kind") {
      w[line.words[0]] = rt::parse_real(line.words[1]).value();
    }
  }
  return w;
}

std::vector<int> course_levels() {
  std::vector<int> out;
  for (const int n : levels_with_scenes()) {
    if (!is_boss_level(n)) out.push_back(n);
  }
  return out;
}

// Every course, from the game's own scenes, in the order a player meets them.
const std::vector<Course>& courses() {
  static const std::vector<Course> all = [] {
    LevelRun run("");
    auto& scenes = run.session().game().scenes();
    const auto& kinds = run.session().game().kinds();
    const auto w = weights();
    std::vector<Course> out;
    for (int n : course_levels()) {
      const rt::SceneDef& def =
          scenes.get(level_scene_name(n), kinds, run.session().game().sprites());
      Course c{n, 0, {}};
      double finish = 0, total = 0;
      for (const auto& p : def.placements) {
        if (p.kind == "obj_meta") finish = p.x;
        const auto it = w.find(p.kind);
        if (it == w.end()) continue;
        total += it->second;
        c.hazards.push_back(p);
      }
      std::stable_sort(c.hazards.begin(), c.hazards.end(),
                       [](const auto& a, const auto& b) { return a.x < b.x; });
      c.figure = total / ((finish - kCraftStart) / kPxPerSecond);
      out.push_back(std::move(c));
    }
    return out;
  }();
  return all;
}

// The course tool lays courses from tools/levels/curve.tsv: it holds a row for every course of
// the level series and for no other level.
TEST(DifficultyCurve, TheToolsCurveHasARowForEveryCourseAndNoOther) {
  std::vector<int> rows;
  for (const auto& line :
       rt::read_text_lines(std::string(UPDRAFT_DEFAULT_ASSET_DIR) + "/../tools/levels/curve.tsv")) {
    if (!line.words.empty() && line.words[0] != "level") rows.push_back(std::stoi(line.words[0]));
  }
  std::sort(rows.begin(), rows.end());
  EXPECT_EQ(rows, course_levels());
}

// The median figure of the ten courses nearest the i-th in play order, five either side, shifted
// inward at the ends.
double neighbours_median(size_t i) {
  const auto& all = courses();
  const size_t from = std::min(i > 5 ? i - 5 : 0, all.size() - 11);
  std::vector<double> near;
  for (size_t j = from; j < from + 11; ++j) {
    if (j != i) near.push_back(all[j].figure);
  }
  std::sort(near.begin(), near.end());
  return (near[4] + near[5]) / 2;
}

TEST(DifficultyCurve, NoCourseStandsAboveItsTenNeighboursBy30Percent) {
  const auto& all = courses();
  ASSERT_GE(all.size(), 11u);
  for (size_t i = 0; i < all.size(); ++i) {
    EXPECT_LE(all[i].figure, 1.3 * neighbours_median(i)) << "level " << all[i].level;
  }
}

// After each boss the next course is a rest: easier than the course before the boss.
TEST(DifficultyCurve, TheCourseAfterABossIsARest) {
  const auto& all = courses();
  for (size_t i = 1; i < all.size(); ++i) {
    if (!is_boss_level(all[i].level - 1) || all[i - 1].level != all[i].level - 2) continue;
    EXPECT_LT(all[i].figure, all[i - 1].figure) << "level " << all[i].level;
  }
}

TEST(DifficultyCurve, TheSecondSeriesIsTheHardestAndTheCurveRises) {
  double hardest_first = 0, easiest_second = 1e9;
  for (const auto& c : courses()) {
    if (c.level <= kFirstSeries.last) {
      hardest_first = std::max(hardest_first, c.figure);
    } else {
      easiest_second = std::min(easiest_second, c.figure);
    }
  }
  EXPECT_GT(easiest_second, hardest_first);
  // Each band of twenty levels is harder on the whole than the one before.
  auto mean = [](int lo, int hi) {
    double sum = 0;
    int n = 0;
    for (const auto& c : courses()) {
      if (c.level >= lo && c.level <= hi) sum += c.figure, ++n;
    }
    return sum / n;
  };
  for (int lo = 21; lo + 19 <= kFirstSeries.last; lo += 20) {
    EXPECT_GT(mean(lo, lo + 19), mean(lo - 20, lo - 1)) << "levels " << lo << " to " << lo + 19;
  }
}

TEST(DifficultyCurve, KindsArriveAFewAtATimeTheFirstOneWithRoomAroundIt) {
  constexpr size_t kMostNewKinds = 3;
  constexpr double kRoom = 300;  // px along the course with nothing else harmful
  std::set<std::string> met;
  for (const auto& c : courses()) {
    std::set<std::string> fresh;
    for (const auto& h : c.hazards) {
      if (met.count(h.kind) || !fresh.insert(h.kind).second) continue;
      for (const auto& other : c.hazards) {
        if (other.kind != h.kind && std::abs(other.x - h.x) < kRoom) {
          ADD_FAILURE() << "level " << c.level << ": the first " << h.kind << " at " << h.x
                        << " has " << other.kind << " at " << other.x << " beside it";
        }
      }
    }
    EXPECT_LE(fresh.size(), kMostNewKinds) << "level " << c.level;
    met.insert(fresh.begin(), fresh.end());
  }
}

// The first series keeps surprising: every few courses a kind the player has not met, or two kinds
// never met on one course before; and a kind is first met on a course no harder than those
// around it.
TEST(DifficultyCurve, TheFirstSeriesBringsANewKindOrPairingEveryFewCourses) {
  constexpr int kMostCoursesWithNothingNew = 3;
  std::set<std::string> met;
  std::set<std::pair<std::string, std::string>> paired;
  int since_new = 0;
  const auto& all = courses();
  for (size_t i = 0; i < all.size() && all[i].level <= kFirstSeries.last; ++i) {
    std::set<std::string> kinds;
    for (const auto& h : all[i].hazards) kinds.insert(h.kind);
    bool fresh_kind = false, fresh_pair = false;
    for (const auto& a : kinds) {
      fresh_kind = fresh_kind || !met.count(a);
      for (const auto& b : kinds) {
        if (a < b) fresh_pair = paired.insert({a, b}).second || fresh_pair;
      }
    }
    if (fresh_kind) {
      EXPECT_LE(all[i].figure, neighbours_median(i)) << "level " << all[i].level;
    }
    since_new = fresh_kind || fresh_pair ? 0 : since_new + 1;
    EXPECT_LE(since_new, kMostCoursesWithNothingNew) << "level " << all[i].level;
    met.insert(kinds.begin(), kinds.end());
  }
}

}  // namespace
}  // namespace updraft::testing
