// Levels, headless. The busiest committed course flown by its committed flight, as a headless run
// flies it; and a stress course with a few hundred live hazards, coins, crates and enemies around
// the camera, the finger down and rapid fire on, so a volley leaves the craft every frame, opened
// afresh every 240 frames, before it thins out; and that course empty, the cost of a frame around
// its entities. All report simulated frames per second.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "app/headless.h"
#include "app/input_script.h"
#include "level/scenes.h"
#include "runtime/random.h"
#include "runtime/scene.h"
#include "state/context.h"

namespace updraft {
namespace {

constexpr int kFramesPerRun = 240;
constexpr int kLastLevel = 129;

// The non-boss course with the most placed entities.
int busiest_course(Game& game) {
  int best = 0;
  size_t most = 0;
  for (int nivel = 1; nivel <= kLastLevel; ++nivel) {
    const std::string name = level_scene_name(nivel);
    if (is_boss_level(nivel) || !game.scenes().has(name)) continue;
    const size_t n = game.scenes().get(name, game.kinds(), game.sprites()).placements.size();
    if (n > most) {
      best = nivel;
      most = n;
    }
  }
  return best;
}

HeadlessConfig course_config(int nivel) {
  HeadlessConfig cfg;
  cfg.game.seed = 1;
  cfg.game.first_scene = level_scene_name(nivel);
  cfg.sets = {{"nivel", nivel}, {"avion", 1}, {"monedas", 0}};
  return cfg;
}

void BM_BusiestCourseFrame(benchmark::State& state) {
  const int nivel = busiest_course(HeadlessSession(HeadlessConfig{}).game());
  char flight[64];
  std::snprintf(flight, sizeof flight, "/nivel_%03d_seed_1.input", nivel);
  const InputScript script = InputScript::load(UPDRAFT_FLIGHTS_DIR + std::string(flight));
  auto session = std::make_unique<HeadlessSession>(course_config(nivel));
  session->world().set_drawing(false);  // as in a headless run: nothing draws
  size_t live = 0;
  for (auto _ : state) {
    rt::World& w = session->world();
    if (w.scene_name() != level_scene_name(nivel)) {  // the flight is over: fly it again
      state.PauseTiming();
      session = std::make_unique<HeadlessSession>(course_config(nivel));
      session->world().set_drawing(false);
      state.ResumeTiming();
    }
    session->run(session->world().frame() + 1, &script);
    live += session->world().live_count();
  }
  state.SetLabel("level " + std::to_string(nivel));
  state.counters["live_entities"] =
      benchmark::Counter(static_cast<double>(live) / static_cast<double>(state.iterations()));
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BusiestCourseFrame)->Unit(benchmark::kMicrosecond);

std::string busy_course() {
  rt::Random rng(11);
  std::string text = "width 20000\nplace obj_nivel 0 0\n";
  struct Mix {
    const char* kind;
    int count;
  } mix[] = {{"obj_monedas", 260},        {"obj_roca", 50},
             {"obj_roca_movimiento", 30}, {"obj_roca_giratoria", 20},
             {"obj_roca_360", 20},        {"obj_roca_360_vertical", 10},
             {"obj_bomba_area", 30},      {"obj_caja_powerups", 30},
             {"obj_enemigo_01", 20},      {"obj_enemigo_02", 8},
             {"obj_advertencia_rayo", 20}};
  for (const auto& m : mix) {
    for (int i = 0; i < m.count; ++i) {
      text += std::string("place ") + m.kind + " " + std::to_string(rng.irange(500, 2400)) + " " +
              std::to_string(rng.irange(20, 460)) + "\n";
    }
  }
  return text;
}

struct BusyLevel {
  std::unique_ptr<HeadlessSession> session;
  rt::Input finger;
  bool rapid_fire = true;

  explicit BusyLevel(const std::string& course) {
    HeadlessConfig cfg;
    cfg.game.first_scene = "room_menu";
    session = std::make_unique<HeadlessSession>(cfg);
    session->world().set_drawing(false);  // as in a headless run: nothing draws
    session->game().scenes().add(rt::parse_scene(
        "room_bench_level", course, "<bench>", session->game().kinds(), session->game().sprites()));
    finger.held = finger.pressed = true;
    finger.screen_x = 240;
    finger.screen_y = 700;
  }

  void open() {
    session->world().goto_scene("room_bench_level");
    session->step(rt::Input{});
    GameState& g = session->state();
    g.nivel = 1;
    g.disparo_veloz = rapid_fire ? 1 : 0;  // a volley every frame
    g.skill_ojo = 1;                       // the craft passes through everything and keeps flying
  }
};

void fly(benchmark::State& state, BusyLevel& level) {
  level.open();
  int frame = 0;
  size_t live = 0;
  for (auto _ : state) {
    if (frame == kFramesPerRun) {
      state.PauseTiming();
      level.open();
      frame = 0;
      state.ResumeTiming();
    }
    level.session->step(level.finger);
    live += level.session->world().live_count();
    ++frame;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["live_entities"] =
      benchmark::Counter(static_cast<double>(live) / static_cast<double>(state.iterations()));
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_BusyLevelFrame(benchmark::State& state) {
  BusyLevel level(busy_course());
  fly(state, level);
}
BENCHMARK(BM_BusyLevelFrame)->Unit(benchmark::kMicrosecond);

// The same course with nothing placed and no rapid fire: what a frame of the game costs around
// its entities, the craft and the level's own step.
void BM_EmptyCourseFrame(benchmark::State& state) {
  BusyLevel level("width 20000\nplace obj_nivel 0 0\n");
  level.rapid_fire = false;
  fly(state, level);
}
BENCHMARK(BM_EmptyCourseFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace updraft
