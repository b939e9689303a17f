// Plans a finger script that flies a course the way a careful player would, with the game itself
// as the judge. Every few frames it tries each lane across the band for those frames, each
// followed by every lane held for the next second and a half, and keeps the move whose best
// follow-up survives, stays clear of harm and webs, shoots the holding enemy and gathers the most
// coins. The finger stays down all the way (the craft fires while it is down), on the screen row
// that holds the craft where it starts.
//
// The tries run on copies of the running game made with fork(): a copy costs only the frames it
// flies, and the game is deterministic, so the plan is the same on every run and machine.
//
// usage: plan_flight LEVEL [--seed N] [--margin PX] [--floor PX] [--plane P --coins C]
//                    [--follow FLIGHT.input] [COURSE.scene] > FLIGHT.input
//   LEVEL is the level number (nivel); without COURSE the level's own scene is flown. N is the
//   game's random seed (1 unless given), which the replay must use too. The craft starts with no
//   coins, so with no extra life. The script is checked by flying it once more from the start;
//   the outcome, the coins and the closest pass go to the standard error, and the exit status is
//   0 only when the level was completed. PX (24 unless given) is the clearance from harm that the
//   plan pays to keep; a wider one keeps the first levels' passes comfortable. With --floor, a
//   try that comes closer to harm than its PX counts as a lost life: a finger cannot hold a pass
//   tighter than that on a phone, so a move whose every follow-up needs one is refused.
//   With --follow, no plan is made: the finger follows a script this tool wrote, and the same
//   check and report come out, so a committed flight's report is written again without planning.
//   tools/plan_flights.sh runs it over every course. A boss level is fought by plan_boss.cpp, with
//   plane P (1 unless given) and a coin total of C (0 unless given), which give the craft its
//   lives and fire rate; tools/plan_boss_flights.sh runs it over every boss.
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/headless.h"
#include "hazards/fields.h"
#include "level/jugador.h"
#include "level/scenes.h"
#include "plan_boss.h"
#include "plan_gap.h"
#include "plan_probe.h"
#include "plan_record.h"
#include "runtime/collision.h"
#include "runtime/text_lines.h"
#include "state/levels.h"

namespace updraft {
namespace {

constexpr double kFingerRow = 700;  // screen row that holds the craft 40 px ahead of L
constexpr int kLanes = 11;          // finger columns 40, 80, ... 440 (the craft's y)
constexpr int kStartLane = 5;       // 240, where the craft starts
constexpr int kStep = 5;            // frames between decisions
constexpr int kHorizon = 100;       // frames each try looks ahead
constexpr uint64_t kMaxFrames = 8000;
double margin = 24;  // px of clearance a careful player keeps from harm (--margin)
// px of clearance no try may go below (--floor), kept under the margin; none unless given.
double floor_px = -std::numeric_limits<double>::infinity();

// Weights of a try's score: a coin is worth 100.
constexpr double kCoin = 100;
constexpr double kWebFrame = 20;   // a second in a web costs twelve coins
constexpr double kNearPx = 8;      // per px inside the margin, per frame
constexpr double kEnemyLife = 30;  // per hit point the holding enemy keeps
constexpr double kLaneChange = 3;  // per lane the finger moves in one decision
constexpr double kDead = -1e9;     // plus kAliveFrame per frame survived
constexpr double kAliveFrame = 1e5;
constexpr double kDone = 1e6;

double lane_y(int lane) {
  return 40 + 40 * lane;
}

// Kinds that cost a life on contact (a crate too, when rammed), and the web that holds the craft.
const char* const kHarmful[] = {
    "obj_roca",       "obj_roca_movimiento",   "obj_roca_giratoria",
    "obj_roca_360",   "obj_roca_360_vertical", "obj_bomba_area",
    "obj_enemigo_01", "obj_enemigo_02",        "obj_boss_disparo_toward",
    "obj_rayo",       "obj_caja_powerups",     "obj_web",
};

// What a try met on its way.
struct Tally {
  int alive = 0;  // frames flown without losing a life (or passing under the floor)
  bool dead = false;
  bool done = false;  // the finish marker was touched
  double web = 0;     // frames held by a web
  double near = 0;    // px inside the margin of harmful things, summed over things and frames
};

HeadlessConfig config_for(int level, uint64_t seed, const std::string& file) {
  HeadlessConfig cfg;
  cfg.game.seed = seed;
  if (file.empty()) {
    cfg.game.first_scene = level_scene_name(level);
  } else {
    cfg.game.level_file = file;
  }
  cfg.sets = {{"nivel", level}, {"monedas", 0}, {"avion", 1}};
  return cfg;
}

class Flight {
 public:
  Flight(int level, uint64_t seed, const std::string& file)
      : session_(config_for(level, seed, file)) {
    level_scene_ = world().scene_name();
    for (const char* kind : kHarmful) harmful_.push_back(world().kind_id(kind));
    web_ = world().kind_id("obj_web");
  }

  // Flies `frames` frames with the finger on `lane`, stopping early at a lost life, a pass closer
  // than `floor` or the end.
  void fly(int lane, int frames, Tally& t, double floor) {
    for (int i = 0; i < frames && !over() && !t.dead; ++i) {
      step(lane);
      rt::Entity* craft = this->craft();
      if (!craft || (*craft)[jugador::vida] < 0) {
        t.dead = true;
        break;
      }
      t.done = t.done || (*craft)[jugador::nivel_completado] == 1;
      t.web += state().web;
      double closest_now = 0;
      t.near += nearness(*craft, closest_now);
      if (closest_now < floor && !t.done) {
        t.dead = true;
        break;
      }
      ++t.alive;
    }
  }

  double score(const Tally& t, double coins_before) {
    if (t.dead) return kDead + kAliveFrame * t.alive;
    double holding_enemy_life = 0;
    world().for_each(world().kind_id("obj_enemigo_02"),
                     [&](rt::Entity& e) { holding_enemy_life += e[enemigo::vida] + 1; });
    return (t.done ? kDone : 0) + kCoin * (state().monedas - coins_before) - kWebFrame * t.web -
           kNearPx * t.near - kEnemyLife * holding_enemy_life;
  }

  // The level has closed (either result screen) or run too long.
  bool over() { return world().scene_name() != level_scene_ || world().frame() >= kMaxFrames; }
  double coins() { return state().monedas; }
  uint64_t frame() { return world().frame(); }
  const std::string& script() const { return finger_.text(); }
  double closest() const { return closest_.px; }
  const std::string& closest_at() const { return closest_.at; }
  int webs() const { return webs_; }

 private:
  rt::World& world() { return session_.world(); }
  GameState& state() { return session_.state(); }
  rt::Entity* craft() { return world().first(world().kind_id("obj_jugador")); }

  // One frame with the finger on `lane`.
  void step(int lane) {
    rt::Input in = session_.input();
    finger_.place(world().frame() + 1, lane_y(lane), kFingerRow, in);
    session_.step(in);
  }

  // Px inside the margin of harmful things, summed; notes this frame's closest pass (webs aside),
  // the flight's closest and web catches.
  double nearness(const rt::Entity& craft, double& closest_now) {
    const rt::Shape own = rt::shape_of(craft, world().sprites());
    double sum = 0;
    closest_now = std::numeric_limits<double>::infinity();
    for (rt::KindId k : harmful_) {
      world().for_each(k, [&](rt::Entity& e) {
        const double d = box_gap(own, rt::shape_of(e, world().sprites()));
        if (d < margin) sum += margin - d;
        if (k != web_) {
          closest_now = std::min(closest_now, d);
          closest_.note(d, world(), e);
        }
      });
    }
    if (state().web == 1 && !in_web_) ++webs_;
    in_web_ = state().web == 1;
    return sum;
  }

  HeadlessSession session_;
  std::string level_scene_;
  std::vector<rt::KindId> harmful_;
  FingerScript finger_;
  rt::KindId web_;
  ClosestPass closest_;
  int webs_ = 0;
  bool in_web_ = false;
};

struct Choice {
  int lane;
  double value;
};

// The lane for the next kStep frames, with tries held to `floor`. All first moves run side by
// side; each tries its follow-ups one after another.
Choice choose_lane(Flight& f, int current, double floor) {
  const double coins_before = f.coins();
  std::vector<Probe> probes;
  for (int a = 0; a < kLanes; ++a) {
    probes.push_back(start_probe([&f, a, coins_before, floor] {
      Tally t;
      f.fly(a, kStep, t, floor);
      if (t.dead || f.over()) return f.score(t, coins_before);
      double best = -std::numeric_limits<double>::infinity();
      for (int b = 0; b < kLanes; ++b) {
        best = std::max(best, finish_probe(start_probe([&f, &t, b, coins_before, floor] {
                          Tally u = t;
                          f.fly(b, kHorizon - kStep, u, floor);
                          return f.score(u, coins_before);
                        })));
      }
      return best;
    }));
  }
  int chosen = current;
  double chosen_value = -std::numeric_limits<double>::infinity();
  for (int a = 0; a < kLanes; ++a) {
    const double v = finish_probe(probes[a]) - kLaneChange * std::abs(a - current);
    // Ties go to the smaller move, then the lower lane: the plan never depends on timing.
    const bool better = v > chosen_value ||
                        (v == chosen_value && std::abs(a - current) < std::abs(chosen - current));
    if (better) {
      chosen = a;
      chosen_value = v;
    }
  }
  return {chosen, chosen_value};
}

// The lane the finger is on from each frame a script of this tool moves it; empty when the
// script holds a line this tool does not write.
std::vector<std::pair<uint64_t, int>> lanes_of(const std::string& script) {
  std::vector<std::pair<uint64_t, int>> out;
  std::istringstream lines(script);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    unsigned long long frame = 0;
    std::string verb;
    double y = 0, row = 0;
    if (!(words >> frame >> verb >> y >> row) || (verb != "press" && verb != "move") ||
        row != kFingerRow || std::fmod(y, 40) != 0 || y < lane_y(0) || y > lane_y(kLanes - 1)) {
      return {};
    }
    out.push_back({frame, static_cast<int>(y / 40) - 1});
  }
  if (out.empty() || out.front().first != 1) return {};
  return out;
}

int plan(int level, uint64_t seed, const std::string& file, const std::string& follow) {
  Flight f(level, seed, file);
  int lane = kStartLane;
  if (!follow.empty()) {
    const auto lanes = lanes_of(follow);
    if (lanes.empty()) throw std::runtime_error("the script to follow is not one of this tool's");
    size_t next = 0;
    Tally t;
    while (!f.over()) {
      if (next < lanes.size() && lanes[next].first == f.frame() + 1) lane = lanes[next++].second;
      f.fly(lane, 1, t, -std::numeric_limits<double>::infinity());
    }
  }
  while (!f.over()) {
    Choice c = choose_lane(f, lane, floor_px);
    // Every move refused: the craft is already inside the floor or about to be, and the best it
    // can do is what it would do without one (the closest pass then shows the spot).
    if (c.value < kDead / 2 && floor_px > -std::numeric_limits<double>::infinity()) {
      c = choose_lane(f, lane, -std::numeric_limits<double>::infinity());
    }
    lane = c.lane;
    Tally t;
    f.fly(lane, kStep, t, -std::numeric_limits<double>::infinity());  // the flight itself
  }
  const std::string course = file.empty() ? level_scene_name(level) : file;
  std::cout << "# Flies " << course.substr(course.find_last_of('/') + 1)
            << " with no coins under seed " << seed << ". Written by tools/plan_flight.cpp.\n"
            << f.script();

  // The check: the script alone, from the start, as the command line would fly it.
  HeadlessSession replay(config_for(level, seed, file));
  const InputScript script = InputScript::parse(f.script());
  replay.run(f.frame(), &script);
  const std::string& result = replay.world().scene_name();
  std::cerr << course << " seed " << seed << ": " << result << " at frame "
            << replay.world().frame() << ", " << replay.state().monedas << " coins; closest pass "
            << std::lround(f.closest()) << " px (" << f.closest_at() << "), " << f.webs()
            << " webs\n";
  return result == "room_nivel_completado" ? 0 : 1;
}

}  // namespace
}  // namespace updraft

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  uint64_t seed = 1;
  // Takes "--name VALUE" out of the arguments; false when it is there without a value.
  auto option = [&args](const char* name, std::string& value) {
    for (size_t i = 0; i < args.size(); ++i) {
      if (args[i] != name) continue;
      if (i + 1 == args.size()) return false;
      value = args[i + 1];
      args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
      return true;
    }
    return true;
  };
  std::string seed_text = "1", margin_text = "24", floor_text, follow_file, plane_text = "1",
              coins_text = "0";
  const bool options_ok = option("--seed", seed_text) && option("--margin", margin_text) &&
                          option("--floor", floor_text) && option("--follow", follow_file) &&
                          option("--plane", plane_text) && option("--coins", coins_text);
  seed = std::strtoull(seed_text.c_str(), nullptr, 10);
  updraft::margin = std::atof(margin_text.c_str());
  if (!floor_text.empty()) updraft::floor_px = std::atof(floor_text.c_str());
  if (!options_ok || args.empty() || args.size() > 2 || std::atoi(args[0].c_str()) < 1 ||
      seed == 0 || updraft::margin <= 0 || updraft::floor_px >= updraft::margin) {
    std::cerr << "usage: plan_flight LEVEL [--seed N] [--margin PX] [--floor PX] "
                 "[--plane P --coins C] [--follow FLIGHT.input] [COURSE.scene] > FLIGHT.input "
                 "(the floor below the margin)\n";
    return 2;
  }
  try {
    const int level = std::atoi(args[0].c_str());
    const int plane = std::atoi(plane_text.c_str());
    const std::string follow = follow_file.empty() ? "" : updraft::rt::read_text_file(follow_file);
    if (updraft::is_boss_level(level) && args.size() == 1) {
      if (plane < 1 || plane > 12) {
        std::cerr << "plan_flight: plane " << plane_text << " is not 1 to 12\n";
        return 2;
      }
      const updraft::BossFight fight{level, seed, updraft::margin, plane,
                                     std::atof(coins_text.c_str())};
      if (!follow.empty()) return updraft::follow_boss_fight(fight, follow);
      return updraft::plan_boss_fight(fight);
    }
    return updraft::plan(level, seed, args.size() == 2 ? args[1] : "", follow);
  } catch (const std::exception& e) {
    std::cerr << "plan_flight: " << e.what() << '\n';
    return 2;
  }
}
