// The broadphase against every pair tested by brute force, on compact and far-flung fields, with
// shapes of every size from a speck to far wider than the scene, and positions near and far.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "runtime/collision.h"
#include "runtime/random.h"
#include "world_fixture.h"

namespace updraft::rt {
namespace {

struct FieldCase {
  const char* name;
  uint64_t seed;
  int count;
  double spread;                // positions uniform in [-spread, spread]
  double min_scale, max_scale;  // scales log-uniform between these
  double far_share;             // share of shapes placed far out instead
  double near, far;             // how far out: magnitudes log-uniform between these
  bool dense;                   // which grid the build should choose
};

const FieldCase kFields[] = {
    {"compact", 1, 400, 1500, 0.2, 3, 0, 0, 0, true},
    {"compact_with_giants", 2, 400, 1500, 0.01, 5000, 0, 0, 0, true},
    {"few_shapes", 3, 3, 300, 0.5, 2, 0, 0, 0, true},
    {"far_flung", 4, 300, 2000, 0.2, 3, 0.05, 1e3, 1e7, false},
    {"far_flung_giants", 5, 300, 2000, 0.01, 1e5, 0.1, 1e3, 1e9, false},
    {"beyond_any_cell", 6, 200, 1000, 0.2, 3, 0.1, 1e15, 1e300, true},
    {"everything", 7, 600, 1e4, 1e-3, 1e6, 0.2, 1e3, 1e87, false},
};

class BroadphaseField : public ::testing::TestWithParam<FieldCase> {
 protected:
  SpriteRegistry sprites;
  SpriteId box = sprites.add({"box", 1, 40, 20, 20, 10, 0, 0, 40, 20, ShapeKind::Box, "", 0, 0});
  SpriteId disc = sprites.add({"disc", 1, 30, 30, 5, 5, 0, 0, 30, 30, ShapeKind::Disc, "", 0, 0});
  Random rng{GetParam().seed};

  double log_uniform(double lo, double hi) {
    return std::exp(rng.real(std::log(lo), std::log(hi)));
  }
  double position(const FieldCase& c) {
    if (rng.real(0, 1) < c.far_share) {
      return rng.choose({-1, 1}) * log_uniform(c.near, c.far);
    }
    return rng.real(-c.spread, c.spread);
  }
  Shape random_shape(const FieldCase& c) {
    Entity e;
    e.sprite = rng.real(0, 1) < 0.5 ? box : disc;
    e.x = position(c);
    e.y = position(c);
    e.xscale = rng.choose({-1, 1}) * log_uniform(c.min_scale, c.max_scale);
    e.yscale = e.xscale * rng.real(0.5, 2);
    e.image_angle = rng.real(0, 1) < 0.3 ? 0 : rng.real(0, 360);
    return shape_of(e, sprites);
  }
};

TEST_P(BroadphaseField, FindsEveryOverlappingPairOnceInItemOrderWithinItsBounds) {
  const FieldCase& c = GetParam();
  std::vector<Shape> shapes;
  for (int i = 0; i < c.count; ++i) shapes.push_back(random_shape(c));
  Broadphase grid;
  grid.build(shapes);
  const Broadphase::Stats stats = grid.stats();
  EXPECT_EQ(stats.dense, c.dense);
  // Whatever the sizes and positions, the grid holds a bounded number of cells per item.
  const double limit = static_cast<double>(c.count);
  EXPECT_LE(static_cast<double>(stats.entries),
            limit * Broadphase::kMaxSpan * Broadphase::kMaxSpan);
  EXPECT_LE(static_cast<double>(stats.buckets), 4 * limit + 1024);

  // Every shape of the field queries, and as many probes that are not in it.
  std::vector<Shape> queries = shapes;
  for (int i = 0; i < c.count; ++i) queries.push_back(random_shape(c));
  std::vector<uint32_t> found;
  for (size_t q = 0; q < queries.size(); ++q) {
    found.assign(1, UINT32_MAX);  // what was in the list before stays in front
    grid.query(queries[q], found);
    ASSERT_EQ(found.front(), UINT32_MAX);
    found.erase(found.begin());
    ASSERT_TRUE(std::is_sorted(found.begin(), found.end())) << "query " << q;
    ASSERT_EQ(std::adjacent_find(found.begin(), found.end()), found.end()) << "query " << q;
    for (size_t j = 0; j < shapes.size(); ++j) {
      if (!shapes_overlap(queries[q], shapes[j])) continue;
      ASSERT_TRUE(std::binary_search(found.begin(), found.end(), static_cast<uint32_t>(j)))
          << "query " << q << " misses item " << j << " at (" << shapes[j].cx << ", "
          << shapes[j].cy << ") half " << shapes[j].hx << " x " << shapes[j].hy;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Fields, BroadphaseField, ::testing::ValuesIn(kFields),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Broadphase, ShapesWithoutAFiniteBoxAreStillComparedExactly) {
  // A shape made of NaN or infinite values never reaches a cell number; the exact test decides.
  Shape a;
  a.present = true;
  a.cx = a.min_x = a.max_x = NAN;
  a.hx = a.hy = 1;
  Shape b;
  b.present = true;
  b.hx = b.hy = INFINITY;
  b.min_x = b.min_y = -INFINITY;
  b.max_x = b.max_y = INFINITY;
  Shape c;
  c.present = true;
  c.hx = c.hy = 5;
  c.min_x = c.min_y = -5;
  c.max_x = c.max_y = 5;
  const std::vector<Shape> shapes{a, b, c};
  Broadphase grid;
  grid.build(shapes);
  for (const Shape& q : shapes) {
    std::vector<uint32_t> found;
    grid.query(q, found);
    for (uint32_t j = 0; j < shapes.size(); ++j) {
      if (shapes_overlap(q, shapes[j])) {
        EXPECT_TRUE(std::binary_search(found.begin(), found.end(), j));
      }
    }
  }
}

// In play: one giant or far-flung entity beside ordinary ones still meets what it covers, and
// the frame goes on.
struct GiantCase {
  const char* name;
  double x, scale;
  bool meets;  // whether the giant covers the craft at the origin
};

class GiantInPlay : public ::testing::TestWithParam<GiantCase> {};

TEST_P(GiantInPlay, OverlapsAreFoundAndTheFrameGoesOn) {
  const GiantCase& c = GetParam();
  testing::TinyWorld t;
  int hits = 0;
  t.kinds.add("giant").sprite = "square";
  t.kinds.add("coin").sprite = "square";
  t.kinds.add("craft")
      .on_overlap("giant", [&](World&, Entity&, Entity&) { ++hits; })
      .on_overlap("coin", [](World&, Entity&, Entity&) {})
      .sprite = "square";
  World& w = t.start();
  for (int i = 0; i < 50; ++i) w.create("coin", 30.0 * i, 100);
  w.create("craft", 0, 0);
  Entity& giant = w.create("giant", c.x, 0);
  giant.xscale = giant.yscale = c.scale;
  t.run(3);
  EXPECT_EQ(hits, c.meets ? 3 : 0);
}

INSTANTIATE_TEST_SUITE_P(Giants, GiantInPlay,
                         ::testing::Values(GiantCase{"wide_as_a_course", 0, 1240, true},
                                           GiantCase{"wider_than_any_scene", 0, 1e5, true},
                                           GiantCase{"far_off_and_wide", 5e5, 1e5, true},
                                           GiantCase{"far_out", 1e87, 1, false},
                                           GiantCase{"past_every_cell", 2.8e21, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Whether a querier's partners come from the grid or from every item of the kinds it reacts to
// (few partners, or few queriers), they are those whose box met its own when its turn came: one
// that a handler moves onto another partner does not meet that one until the next frame.
struct JumpCase {
  const char* name;
  int bystanders;  // more queriers, each looking at every far partner
  int far_partners;
};

class JumpInPlay : public ::testing::TestWithParam<JumpCase> {};

TEST_P(JumpInPlay, AHandlerThatMovesItsQuerierMeetsNoNewPartnerThatFrame) {
  const JumpCase& c = GetParam();
  testing::TinyWorld t;
  std::vector<double> met;  // x of each partner the jumper met
  t.kinds.add("rock").sprite = "square";
  t.kinds.add("jumper")
      .on_overlap("rock",
                  [&](World&, Entity& self, Entity& rock) {
                    met.push_back(rock.x);
                    self.x = 1000;  // onto the rock at 1000
                  })
      .sprite = "square";
  t.kinds.add("bystander").on_overlap("rock", [](World&, Entity&, Entity&) {}).sprite = "square";
  World& w = t.start();
  w.create("jumper", 0, 0);
  w.create("rock", 5, 0);
  w.create("rock", 1000, 0);
  for (int i = 0; i < c.far_partners; ++i) w.create("rock", 5000 + 30.0 * i, 500);
  for (int i = 0; i < c.bystanders; ++i) w.create("bystander", -5000, 30.0 * i);
  w.step(Input{});
  EXPECT_EQ(met, (std::vector<double>{5}));
  w.step(Input{});
  EXPECT_EQ(met, (std::vector<double>{5, 1000}));
}

// A querier that an earlier querier's handler moves before its own turn meets its partners
// where it then stands, that same frame, however its partners are found.
TEST_P(JumpInPlay, AQuerierMovedBeforeItsTurnMeetsPartnersWhereItStands) {
  const JumpCase& c = GetParam();
  testing::TinyWorld t;
  std::vector<double> met;  // x of each partner the carried one met
  Handle carried;
  t.kinds.add("rock").sprite = "square";
  t.kinds.add("carrier")
      .on_overlap("rock",
                  [&](World& w, Entity&, Entity&) {
                    if (Entity* e = w.get(carried)) e->x = 1000;  // onto the rock at 1000
                  })
      .sprite = "square";
  t.kinds.add("passenger")
      .on_overlap("rock", [&](World&, Entity&, Entity& rock) { met.push_back(rock.x); })
      .sprite = "square";
  t.kinds.add("bystander").on_overlap("rock", [](World&, Entity&, Entity&) {}).sprite = "square";
  World& w = t.start();
  w.create("carrier", 0, 0);
  carried = w.create("passenger", -3000, 0).handle;
  w.create("rock", 5, 0);
  w.create("rock", 1000, 0);
  for (int i = 0; i < c.far_partners; ++i) w.create("rock", 5000 + 30.0 * i, 500);
  for (int i = 0; i < c.bystanders; ++i) w.create("bystander", -5000, 30.0 * i);
  w.step(Input{});
  EXPECT_EQ(met, (std::vector<double>{1000}));
}

// A querier just past the spread of its partners on any side meets the one it touches there, and
// a partner whose place is not a number meets a querier wherever it is, however partners are found.
TEST_P(JumpInPlay, AQuerierMeetsThePartnersAtEveryEdgeOfTheirSpread) {
  const JumpCase& c = GetParam();
  struct Probe {
    double x, y;
    std::vector<std::pair<double, double>> meets;
  };
  // Squares of 20 px: each probe overlaps the partner beside it by half a pixel.
  const std::vector<Probe> probes = {
      {319.5, 0, {{300, 0}}},   {-319.5, 0, {{-300, 0}}}, {0, 319.5, {{0, 300}}},
      {0, -319.5, {{0, -300}}}, {150, 150, {}},           {0, 0, {{0, 0}}},
      {-300, -300, {}},         {1000, 1000, {}},
  };
  for (const bool lost : {false, true}) {
    for (const Probe& p : probes) {
      testing::TinyWorld t;
      std::vector<std::pair<double, double>> met;
      t.kinds.add("rock").sprite = "square";
      t.kinds.add("coin").sprite = "square";
      t.kinds.add("probe")
          .on_overlap("rock", [&](World&, Entity&, Entity& o) { met.emplace_back(o.x, o.y); })
          .on_overlap("coin", [&](World&, Entity&, Entity& o) { met.emplace_back(o.x, o.y); })
          .sprite = "square";
      t.kinds.add("bystander").on_overlap("rock", [](World&, Entity&, Entity&) {}).sprite =
          "square";
      World& w = t.start();
      w.create("probe", p.x, p.y);
      w.create("coin", -300, 0);
      w.create("rock", 0, 0);
      w.create("rock", 300, 0);
      w.create("rock", 0, 300);
      w.create("coin", 0, -300);
      if (lost) w.create("coin", NAN, NAN);
      for (int i = 0; i < c.far_partners; ++i) w.create("rock", 5000 + 30.0 * i, 500);
      for (int i = 0; i < c.bystanders; ++i) w.create("bystander", -5000, 30.0 * i);
      w.step(Input{});
      if (lost) {
        ASSERT_FALSE(met.empty()) << p.x << " " << p.y;
        EXPECT_TRUE(std::isnan(met.back().first)) << p.x << " " << p.y;
        met.pop_back();
      }
      EXPECT_EQ(met, p.meets) << p.x << " " << p.y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, JumpInPlay,
                         ::testing::Values(JumpCase{"few_partners", 0, 0},
                                           JumpCase{"many_partners_few_queriers", 0, 60},
                                           JumpCase{"from_the_grid", 40, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace updraft::rt
