// Motion by speeds and along paths, overlap shapes, and the number conventions.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "runtime/collision.h"
#include "runtime/load_error.h"
#include "runtime/real.h"
#include "state/temp_dir.h"
#include "world_fixture.h"

namespace updraft::rt {
namespace {

using testing::TinyWorld;

Path make_path(const char* name, bool closed, std::vector<PathPoint> pts) {
  Path p;
  p.name = name;
  p.closed = closed;
  p.points = std::move(pts);
  return p;
}

TEST(Paths, OpenPathRepeatsShiftedByItsEndMinusStart) {
  TinyWorld t;
  const PathId id = t.paths.add(make_path("path_step", false, {{0, 0}, {10, 0}, {10, 10}}));
  t.kinds.add("rider");
  World& w = t.start();
  Entity& e = w.create("rider", 100, 100);
  w.path_start(e, id, 5);
  std::vector<std::pair<double, double>> seen;
  for (int i = 0; i < 8; ++i) {
    w.step(Input{});
    seen.emplace_back(e.x, e.y);
  }
  // One lap is 20 px: after it, the second lap starts from (110, 110), the first lap's end.
  const std::vector<std::pair<double, double>> want = {{105, 100}, {110, 100}, {110, 105},
                                                       {110, 110}, {115, 110}, {120, 110},
                                                       {120, 115}, {120, 120}};
  EXPECT_EQ(seen, want);
  EXPECT_NEAR(e.direction(), 270, 1e-9);  // travelling toward +y, down the scene
}

TEST(Paths, ClosedPathRepeatsInPlaceAndDirectionFollowsTravel) {
  TinyWorld t;
  const PathId id =
      t.paths.add(make_path("path_square", true, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
  t.kinds.add("rider");
  World& w = t.start();
  Entity& e = w.create("rider", 50, 50);
  w.path_start(e, id, 10);
  std::vector<double> dirs;
  for (int i = 0; i < 8; ++i) {
    w.step(Input{});
    dirs.push_back(e.direction());
  }
  EXPECT_DOUBLE_EQ(e.x, 50);  // two whole laps of 40 px bring it home
  EXPECT_DOUBLE_EQ(e.y, 50);
  // Each step runs along one side: right, down, left, up.
  EXPECT_EQ(dirs, (std::vector<double>{0, 270, 180, 90, 0, 270, 180, 90}));
}

TEST(Paths, LoaderReportsFileLineAndReason) {
  PathRegistry paths;
  const std::string file = std::string(UPDRAFT_FIXTURE_DIR) + "/bad.path";
  try {
    paths.load_file("bad", file);
    FAIL() << "a malformed path loaded";
  } catch (const LoadError& e) {
    EXPECT_EQ(e.line(), 3);
    EXPECT_NE(std::string(e.what()).find("bad.path:3: point coordinates must be numbers"),
              std::string::npos)
        << e.what();
  }
}

// A boss follows its path from where it stands, so a point past a layout's bounds would send it
// out of sight, or its sums to infinity.
TEST(Paths, PointsLieWithinALayoutsBounds) {
  updraft::testing::TempDir dir;
  const struct {
    const char* points;
    const char* refusal;  // null when the path loads
  } cases[] = {
      {"point 1e300 -1e300\n", "x '1e300' is beyond +-1e6"},
      {"point 0 -1e300\n", "y '-1e300' is beyond +-1e6"},
      {"point 1000000.5 0\n", "x '1000000.5' is beyond +-1e6"},
      {"point -1e6 1e6\n", nullptr},
  };
  for (const auto& c : cases) {
    dir.write("boss.path", std::string("closed 0\npoint 0 0\n") + c.points);
    PathRegistry paths;
    try {
      const PathId id = paths.load_file("boss", dir.file("boss.path"));
      EXPECT_EQ(c.refusal, nullptr) << c.points;
      EXPECT_EQ(paths.path(id).points.size(), 2u);
    } catch (const LoadError& e) {
      ASSERT_NE(c.refusal, nullptr) << e.what();
      EXPECT_EQ(std::string(e.what()), dir.file("boss.path") + ":3: " + c.refusal);
    }
  }
}

TEST(Motion, SpeedAndDirectionStayInStep) {
  Entity e;
  e.set_hspeed(4);
  EXPECT_DOUBLE_EQ(e.direction(), 0);
  e.set_motion(90, 2);  // up the scene: y shrinks
  EXPECT_NEAR(e.hspeed(), 0, 1e-12);
  EXPECT_NEAR(e.vspeed(), -2, 1e-12);
  e.stop();
  EXPECT_NEAR(e.direction(), 90, 1e-12);  // a stopped entity keeps its heading
  e.x = 0;
  e.y = 0;
  e.move_towards(3, 4, 10);
  EXPECT_NEAR(e.hspeed(), 6, 1e-12);
  EXPECT_NEAR(e.vspeed(), 8, 1e-12);
}

TEST(Conventions, RealsCompareWithTolerance) {
  double scale = 1;
  for (int i = 0; i < 10; ++i) scale -= 0.005;
  EXPECT_TRUE(eq(scale, 0.95));
  EXPECT_TRUE(eq(0.95 + 1e-9, 0.95));
  EXPECT_FALSE(eq(0.951, 0.95));
  EXPECT_TRUE(truthy(0.51));
  EXPECT_FALSE(truthy(0.5));
  struct Case {
    double seconds;
    int frames;
  } cases[] = {{0.15, 9}, {0.1, 6}, {0.25, 15}, {0.4, 24}, {1.5, 90}, {3.5, 210}, {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(frames(c.seconds), c.frames) << c.seconds;
}

TEST(Overlap, RotatedBoxesMeetOnlyWhereTheirShapesDo) {
  TinyWorld t;
  t.kinds.add("bar").sprite = "wide";  // 100 x 10
  t.kinds.add("dot").sprite = "square";
  World& w = t.start();
  Entity& bar = w.create("bar", 0, 0);
  Entity& dot = w.create("dot", 0, -45);  // 45 px up the scene
  auto meet = [&] { return shapes_overlap(shape_of(bar, t.sprites), shape_of(dot, t.sprites)); };
  EXPECT_FALSE(meet());  // lying flat, the bar is only 5 px tall
  bar.image_angle = 90;  // turned upright it reaches 50 px up
  EXPECT_TRUE(meet());
  bar.image_angle = 45;  // diagonal: the dot sits beside it
  EXPECT_FALSE(meet());
  bar.yscale = 8;  // 80 px thick now, so the diagonal bar covers it
  EXPECT_TRUE(meet());
}

TEST(Random, SameSeedSameDrawsAndBoundsAreInclusive) {
  Random a(99), b(99);
  bool saw_low = false, saw_high = false;
  for (int i = 0; i < 2000; ++i) {
    const auto v = a.irange(0, 3);
    EXPECT_EQ(v, b.irange(0, 3));
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 3);
    saw_low |= v == 0;
    saw_high |= v == 3;
    const double r = a.real(-5, 5);
    EXPECT_EQ(r, b.real(-5, 5));
    ASSERT_GE(r, -5);
    ASSERT_LT(r, 5);
  }
  EXPECT_TRUE(saw_low && saw_high);
}

TEST(Angles, SinesAndCosinesAreBitForBitTheComputedOnes) {
  // Angles seen lately are remembered: what comes back must be exactly what the functions give,
  // for angles that differ only in their sign or last bit too, or every hashed run would change.
  std::vector<double> angles = {-90, 0.0, -0.0, 359.5, 360, 720, 45.25, 1e300, -1e300, NAN};
  for (int d = -400; d < 400; ++d) angles.push_back(d);
  for (int d = 1; d < 64; ++d) angles.push_back(90 + std::ldexp(d, -46));  // a bit or a few above
  angles.insert(angles.end(), angles.begin(), angles.end());               // and again, remembered
  for (double d : angles) {
    const SinCos got = sin_cos_deg(d);
    const SinCos want = sim::sin_cos_deg(d);
    EXPECT_EQ(std::bit_cast<uint64_t>(got.sin), std::bit_cast<uint64_t>(want.sin)) << d;
    EXPECT_EQ(std::bit_cast<uint64_t>(got.cos), std::bit_cast<uint64_t>(want.cos)) << d;
  }
}

}  // namespace
}  // namespace updraft::rt
