// Every course flown to the finish by its committed finger scripts, one for each of three seeds,
// with plane 1 and no coins, so with no extra life: one hit fails the level. tools/plan_flights.sh
// plans them and writes, in flights.tsv, what each flight gathered on the way. Every boss beaten
// the same way, from the plane and coin total its script's notes give (tools/progression.py),
// as tools/plan_boss_flights.sh planned it in boss_flights.tsv.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/headless.h"
#include "level/level_run.h"
#include "level/scenes.h"
#include "runtime/text_lines.h"
#include "state/context.h"
#include "state/levels.h"

namespace updraft::testing {
namespace {

constexpr int kSeeds = 3;
constexpr uint64_t kSpareFrames = 200;    // past the planned end, for the result screen to open
constexpr uint64_t kLongestFight = 7200;  // two minutes: a longer boss fight tires the player

struct Flight {
  int level;
  int seed;
};

void PrintTo(const Flight& f, std::ostream* os) {
  *os << "level " << f.level << " seed " << f.seed;
}

struct Planned {
  uint64_t frames;
  double coins;
  double closest;  // px between bounding boxes at the flight's closest pass
};

using Report = std::map<std::pair<int, int>, Planned>;

// A planner's report by (level, seed).
Report read_report(const std::string& name) {
  Report out;
  for (const auto& line : rt::read_text_lines(fixture(name))) {
    const auto& w = line.words;
    if (w.size() < 6 || w[0] == "level") continue;
    out[{std::stoi(w[0]), std::stoi(w[1])}] = {std::stoull(w[3]), std::stod(w[4]), std::stod(w[5])};
  }
  return out;
}

const Report& report() {
  static const Report rows = read_report("flights.tsv");
  return rows;
}

const Report& boss_report() {
  static const Report rows = read_report("boss_flights.tsv");
  return rows;
}

std::string script_name(int level, int seed) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "flights/nivel_%03d_seed_%d.input", level, seed);
  return buf;
}

std::vector<Flight> flights(bool bosses) {
  std::vector<Flight> out;
  for (const int n : levels_with_scenes()) {
    if (is_boss_level(n) != bosses) continue;
    for (int s = 1; s <= kSeeds; ++s) out.push_back({n, s});
  }
  return out;
}

std::vector<Flight> all_flights() {
  return flights(false);
}

// The scene changes of a run: whether the level failed at any point, and where it stands.
void expect_completed(HeadlessSession& session, const std::string& file) {
  bool failed = false;
  for (const auto& change : session.world().scene_log()) {
    failed = failed || change.scene == "room_nivel_NO_completado";
  }
  EXPECT_FALSE(failed) << file;
  EXPECT_EQ(session.world().scene_name(), "room_nivel_completado") << file;
}

class CourseFlight : public ::testing::TestWithParam<Flight> {};

TEST_P(CourseFlight, CompletesTheCourseAndGathersThePlannedCoins) {
  const Flight f = GetParam();
  const std::string file = fixture(script_name(f.level, f.seed));
  ASSERT_TRUE(std::filesystem::exists(file)) << file;
  const auto planned = report().find({f.level, f.seed});
  ASSERT_NE(planned, report().end()) << "no line in flights.tsv for " << file;

  HeadlessConfig cfg;
  cfg.game.first_scene = level_scene_name(f.level);
  cfg.game.seed = static_cast<uint64_t>(f.seed);
  cfg.sets = {{"nivel", static_cast<double>(f.level)}, {"monedas", 0}, {"avion", 1}};
  HeadlessSession session(cfg);
  const InputScript script = InputScript::parse(rt::read_text_file(file));
  session.run(planned->second.frames + kSpareFrames, &script);

  expect_completed(session, file);
  EXPECT_EQ(session.state().monedas, planned->second.coins) << file;
}

class BossFight : public ::testing::TestWithParam<Flight> {};

// The script's notes alone start the fight: the level, the plane and the coin total, which give
// the craft its lives and fire rate.
TEST_P(BossFight, BeatsTheBossFromTheProgressionsState) {
  const Flight f = GetParam();
  const std::string file = fixture(script_name(f.level, f.seed));
  ASSERT_TRUE(std::filesystem::exists(file)) << file;
  const auto planned = boss_report().find({f.level, f.seed});
  ASSERT_NE(planned, boss_report().end()) << "no line in boss_flights.tsv for " << file;
  EXPECT_LE(planned->second.frames, kLongestFight) << file;

  const InputScript script = InputScript::parse(rt::read_text_file(file));
  const InputScript::Replay& notes = script.replay();
  ASSERT_TRUE(notes.seed) << file;
  EXPECT_EQ(*notes.seed, static_cast<uint64_t>(f.seed)) << file;
  EXPECT_EQ(notes.scene, level_scene_name(f.level)) << file;
  HeadlessConfig cfg;
  cfg.game.first_scene = notes.scene;
  cfg.game.seed = *notes.seed;
  cfg.sets = notes.sets;
  cfg.start_save = notes.save;
  HeadlessSession session(cfg);
  const double coins_at_start = session.state().monedas;
  EXPECT_EQ(session.state().nivel, f.level) << file;
  session.run(planned->second.frames + kSpareFrames, &script);

  expect_completed(session, file);
  EXPECT_EQ(session.state().monedas - coins_at_start, planned->second.coins) << file;
}

// No committed flight needs a pass closer than a finger holds on a phone, and a new player's
// first courses leave room to spare, whatever the seed.
TEST(CourseFlights, KeepAFingersClearanceFromHarmUnderEverySeed) {
  constexpr int kFirstCourses = 4;
  constexpr double kFirstRoom = 24;
  constexpr double kRoom = 12;
  for (const Flight& f : all_flights()) {
    const auto planned = report().find({f.level, f.seed});
    ASSERT_NE(planned, report().end()) << "level " << f.level << " seed " << f.seed;
    EXPECT_GE(planned->second.closest, f.level <= kFirstCourses ? kFirstRoom : kRoom)
        << "level " << f.level << " seed " << f.seed;
  }
}

std::string flight_name(const ::testing::TestParamInfo<Flight>& info) {
  return "nivel_" + std::to_string(info.param.level) + "_seed_" + std::to_string(info.param.seed);
}

INSTANTIATE_TEST_SUITE_P(Every, CourseFlight, ::testing::ValuesIn(all_flights()), flight_name);
INSTANTIATE_TEST_SUITE_P(Every, BossFight, ::testing::ValuesIn(flights(true)), flight_name);

}  // namespace
}  // namespace updraft::testing
