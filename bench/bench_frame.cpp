// One frame's cost with 1,000, 10,000 and 100,000 live entities of a few kinds that move, bounce
// and overlap, at a constant density so that the work per entity should stay flat as they grow:
// drawn (BM_Frame, the draw list gathered as for a window) and headless (BM_HeadlessFrame).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "runtime/world.h"

namespace updraft::rt {
namespace {

struct BenchWorld {
  KindRegistry kinds;
  SpriteRegistry sprites;
  PathRegistry paths;
  SceneRegistry scenes;
  std::unique_ptr<World> world;
  double side = 0;

  explicit BenchWorld(int count) {
    sprites.add({"dot", 1, 16, 16, 8, 8, 0, 0, 16, 16, ShapeKind::Disc, "", 0, 0});
    sprites.add({"box", 1, 24, 12, 12, 6, 0, 0, 24, 12, ShapeKind::Box, "", 0, 0});
    // About one entity per 40 x 40 px, like a busy stretch of a course.
    side = std::sqrt(static_cast<double>(count)) * 40;
    const double s = side;
    auto bounce = [s](World&, Entity& e) {
      if (e.x < 0 || e.x > s) e.set_hspeed(-e.hspeed());
      if (e.y < 0 || e.y > s) e.set_vspeed(-e.vspeed());
      e.image_angle += 2;
    };
    kinds.add("rock").on_step(bounce).sprite = "box";
    kinds.add("coin").on_step(bounce).sprite = "dot";
    kinds.add("shot")
        .on_step(bounce)
        .on_overlap("rock",
                    [](World&, Entity& self, Entity& other) {
                      self[0] += 1;
                      other[0] += 1;
                    })
        .on_overlap("coin", [](World&, Entity& self, Entity&) { self[1] += 1; })
        .sprite = "dot";
    SceneDef def;
    def.name = "room_bench";
    scenes.add(def);
    world = std::make_unique<World>(Registries{&kinds, &sprites, &paths, &scenes}, Platform{}, 3);
    world->start("room_bench");
    // Made in rows across the field, the way a level layout lists a course from start to end.
    const char* names[] = {"rock", "coin", "shot"};
    const int per_row = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    for (int i = 0; i < count; ++i) {
      const double x = (i / per_row + world->rng().real(0, 1)) * s / per_row;
      const double y = world->rng().real(0, s);
      Entity& e = world->create(names[i % 3], x, y);
      e.set_motion(world->rng().real(0, 360), world->rng().real(0.5, 4));
    }
  }
};

// A frame as a window draws it (the draw list gathered), or as a headless run steps it.
void run_frames(benchmark::State& state, bool drawn) {
  const int count = static_cast<int>(state.range(0));
  BenchWorld b(count);
  b.world->set_drawing(drawn);
  for (int i = 0; i < 10; ++i) b.world->step(Input{});  // settle the allocations
  for (auto _ : state) b.world->step(Input{});
  state.counters["ns_per_entity"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
void BM_Frame(benchmark::State& state) {
  run_frames(state, true);
}
void BM_HeadlessFrame(benchmark::State& state) {
  run_frames(state, false);
}
// The machine is shared, so the fastest of several repetitions is the figure to compare: it is
// the cost of the frame itself, with the least interference from elsewhere.
void sizes(benchmark::internal::Benchmark* b) {
  b->Arg(1000)
      ->Arg(10000)
      ->Arg(100000)
      ->Unit(benchmark::kMicrosecond)
      ->Repetitions(10)
      ->ComputeStatistics(
          "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
      ->ReportAggregatesOnly(true);
}
BENCHMARK(BM_Frame)->Apply(sizes);
BENCHMARK(BM_HeadlessFrame)->Apply(sizes);

}  // namespace
}  // namespace updraft::rt
