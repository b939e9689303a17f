// Plans a boss fight. Every few frames it tries each finger position (a lane across the band on
// one of two rows) for those frames, each followed by every third position held for the rest of
// 90 frames, and keeps the move whose best follow-up loses no life, stays clear of the boss, its
// projectiles and the lightning, and takes the most hit points off the boss. With no damage in
// reach the craft edges toward the nearest part, so that its shots will.
#include "plan_boss.h"

#include <cmath>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "app/headless.h"
#include "bosses/boss.h"
#include "bosses/fields.h"
#include "level/jugador.h"
#include "level/scenes.h"
#include "plan_gap.h"
#include "plan_probe.h"
#include "plan_record.h"
#include "runtime/collision.h"

namespace updraft {
namespace {

constexpr double kRows[] = {700, 780};  // finger rows: the craft 40 and 120 px above the bottom
constexpr int kRowCount = 2;
constexpr int kLanes = 11;  // finger columns 40, 80, ... 440 (the craft's y)
constexpr int kMoves = kLanes * kRowCount;
constexpr int kFollowUpEvery = 3;      // follow-ups try every third position
constexpr int kStartMove = 5;          // lane 240 on the upper row, where the craft starts
constexpr int kStep = 6;               // frames between decisions
constexpr int kHorizon = 90;           // frames each try looks ahead
constexpr uint64_t kMaxFrames = 9000;  // well past the two minutes a fight may last

// Weights of a try's score: a hit point taken off the boss is worth 10.
constexpr double kHitPoint = 10;
constexpr double kCoin = 20;
constexpr double kNearPx = 4;      // per px inside the margin, per frame
constexpr double kAimPx = 0.2;     // per px across between the craft and the nearest part
constexpr double kMoveChange = 2;  // per lane the finger moves in one decision (a row counts 2)
constexpr double kHit = -1e9;      // plus kAliveFrame per frame flown before the life was lost
constexpr double kAliveFrame = 1e5;
constexpr double kWon = 1e6;

double lane_y(int move) {
  return 40 + 40 * (move % kLanes);
}
double row_of(int move) {
  return kRows[move / kLanes];
}

// What a try met on its way.
struct Tally {
  int alive = 0;  // frames flown without losing a life
  bool hit = false;
  bool won = false;  // the boss has burst
  double near = 0;   // px inside the margin of harmful things, summed over things and frames
};

HeadlessConfig config_for(const BossFight& b) {
  HeadlessConfig cfg;
  cfg.game.seed = b.seed;
  cfg.game.first_scene = level_scene_name(b.level);
  cfg.sets = {{"nivel", b.level}, {"monedas", b.coins}, {"avion", b.plane}};
  cfg.start_save = {{"SEC1", "global.monedas", b.coins}};
  return cfg;
}

class Fight {
 public:
  explicit Fight(const BossFight& b) : session_(config_for(b)), margin_(b.margin) {
    level_scene_ = world().scene_name();
    for (const char* kind : {"obj_boss_disparo_recto", "obj_boss_disparo_toward",
                             "obj_boss_disparo_toward_continuo", "obj_rayo"}) {
      harmful_.push_back(world().kind_id(kind));
    }
    for (const PartRow& row : boss_kinds(session_.game().asset_dir()).roster().parts) {
      harmful_.push_back(world().kind_id(row.kind));
      if (row.role != Role::Armoured) breakable_.push_back(world().kind_id(row.kind));
      if (row.role == Role::Main || row.role == Role::Twin)
        targets_.push_back(world().kind_id(row.kind));
    }
    explosion_ = world().kind_id("obj_boss_explosion");
    craft_ = world().kind_id("obj_jugador");
  }

  // Flies `frames` frames with the finger at `move`, stopping early at a lost life or the end.
  void fly(int move, int frames, Tally& t) {
    for (int i = 0; i < frames && !over() && !t.hit; ++i) {
      rt::Entity* before = craft();
      const double lives = before ? (*before)[jugador::vida] : -1;
      step(move);
      // The completed screen removes the craft with the rest of the fight: that is no lost life.
      if (world().scene_name() == "room_nivel_completado") {
        t.won = true;
        break;
      }
      rt::Entity* after = craft();
      if (!after || (*after)[jugador::vida] < lives) {
        t.hit = true;
        break;
      }
      ++t.alive;
      t.won = t.won || world().first(explosion_) != nullptr;
      t.near += nearness(*after);
    }
  }

  // Flies a committed script to the end of the fight, noting its closest pass as a plan would.
  void follow(const InputScript& script) {
    while (!over()) {
      rt::Input in = session_.input();
      script.apply(world().frame() + 1, in);
      session_.step(in);
      if (rt::Entity* c = craft(); c && world().scene_name() == level_scene_) nearness(*c);
    }
  }

  double score(const Tally& t, double life_before, double coins_before) {
    if (t.hit) return kHit + kAliveFrame * t.alive;
    double aim = 0;
    if (rt::Entity* c = craft()) {
      double nearest = std::numeric_limits<double>::infinity();
      for (rt::KindId k : targets_) {
        world().for_each(k,
                         [&](rt::Entity& e) { nearest = std::min(nearest, std::abs(e.y - c->y)); });
      }
      if (std::isfinite(nearest)) aim = nearest;
    }
    return (t.won ? kWon : 0) + kHitPoint * (life_before - boss_life()) +
           kCoin * (state().monedas - coins_before) - kNearPx * t.near - kAimPx * aim;
  }

  // The hit points left in every part that can be brought down.
  double boss_life() {
    double sum = 0;
    for (rt::KindId k : breakable_) {
      // A part bursts once below 0, so its last hit point is the one that takes it there.
      world().for_each(k, [&](rt::Entity& e) { sum += std::max(0.0, e[boss::vida] + 1); });
    }
    return sum;
  }

  bool over() { return world().scene_name() != level_scene_ || world().frame() >= kMaxFrames; }
  double coins() { return state().monedas; }
  uint64_t frame() { return world().frame(); }
  const std::string& script() const { return finger_.text(); }
  double closest() const { return closest_.px; }
  const std::string& closest_at() const { return closest_.at; }

 private:
  rt::World& world() { return session_.world(); }
  GameState& state() { return session_.state(); }
  rt::Entity* craft() { return world().first(craft_); }

  // One frame with the finger at `move`.
  void step(int move) {
    rt::Input in = session_.input();
    finger_.place(world().frame() + 1, lane_y(move), row_of(move), in);
    session_.step(in);
  }

  double nearness(const rt::Entity& craft) {
    const rt::Shape own = rt::shape_of(craft, world().sprites());
    double sum = 0;
    for (rt::KindId k : harmful_) {
      world().for_each(k, [&](rt::Entity& e) {
        const double d = box_gap(own, rt::shape_of(e, world().sprites()));
        if (d < margin_) sum += margin_ - d;
        closest_.note(d, world(), e);
      });
    }
    return sum;
  }

  HeadlessSession session_;
  double margin_;
  std::string level_scene_;
  std::vector<rt::KindId> harmful_, breakable_, targets_;
  rt::KindId explosion_, craft_;
  FingerScript finger_;
  ClosestPass closest_;
};

int distance(int a, int b) {
  return std::abs(a % kLanes - b % kLanes) + 2 * std::abs(a / kLanes - b / kLanes);
}

// The finger position for the next kStep frames. All first moves run side by side; each tries
// its follow-ups one after another.
int choose_move(Fight& f, int current) {
  const double life_before = f.boss_life();
  const double coins_before = f.coins();
  std::vector<Probe> probes;
  for (int a = 0; a < kMoves; ++a) {
    probes.push_back(start_probe([&f, a, life_before, coins_before] {
      Tally t;
      f.fly(a, kStep, t);
      if (t.hit || f.over()) return f.score(t, life_before, coins_before);
      double best = -std::numeric_limits<double>::infinity();
      for (int b = 0; b < kMoves; b += kFollowUpEvery) {
        best = std::max(best, finish_probe(start_probe([&f, &t, b, life_before, coins_before] {
                          Tally u = t;
                          f.fly(b, kHorizon - kStep, u);
                          return f.score(u, life_before, coins_before);
                        })));
      }
      return best;
    }));
  }
  int chosen = current;
  double chosen_value = -std::numeric_limits<double>::infinity();
  for (int a = 0; a < kMoves; ++a) {
    const double v = finish_probe(probes[a]) - kMoveChange * distance(a, current);
    // Ties go to the smaller move, then the lower one: the plan never depends on timing.
    const bool better =
        v > chosen_value || (v == chosen_value && distance(a, current) < distance(chosen, current));
    if (better) {
      chosen = a;
      chosen_value = v;
    }
  }
  return chosen;
}

// The fight's outcome, as the script alone flies it from the start, to the standard error.
int report(const BossFight& b, const std::string& script_text, Fight& f) {
  HeadlessSession replay(config_for(b));
  const InputScript script = InputScript::parse(script_text);
  replay.run(f.frame(), &script);
  const std::string& result = replay.world().scene_name();
  std::cerr << level_scene_name(b.level) << " seed " << b.seed << ": " << result << " at frame "
            << replay.world().frame() << ", " << replay.state().monedas - b.coins
            << " coins; closest pass " << std::lround(f.closest()) << " px (" << f.closest_at()
            << "), plane " << b.plane << '\n';
  if (result == "room_nivel_completado") return 0;
  std::cerr << "  the boss has " << f.boss_life() << " hit points left\n";
  return 1;
}

}  // namespace

int plan_boss_fight(const BossFight& b) {
  Fight f(b);
  int move = kStartMove;
  while (!f.over()) {
    move = choose_move(f, move);
    Tally t;
    f.fly(move, kStep, t);
  }
  const std::string scene = level_scene_name(b.level);
  std::cout << "# Fights " << scene << " with plane " << b.plane << " and " << b.coins
            << " coins under seed " << b.seed << ". Written by tools/plan_flight.cpp.\n"
            << "# replay seed " << b.seed << "\n# replay scene " << scene << "\n# replay set nivel "
            << b.level << "\n# replay set monedas " << b.coins << "\n# replay set avion " << b.plane
            << "\n# replay save SEC1 global.monedas " << b.coins << '\n'
            << f.script();
  return report(b, f.script(), f);
}

int follow_boss_fight(const BossFight& b, const std::string& script_text) {
  Fight f(b);
  f.follow(InputScript::parse(script_text));
  return report(b, script_text, f);
}

}  // namespace updraft
