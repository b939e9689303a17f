// Values far outside what the game sets (a frame of 4e9, a duration of 1e300, a path speed of
// 1e300) become whole numbers only after their range is checked, and never stall a frame.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "runtime/real.h"
#include "world_fixture.h"

namespace updraft::rt {
namespace {

using testing::TinyWorld;

TEST(WildValues, DurationsHoldAtTheEndsOfATimer) {
  const struct {
    double seconds;
    int32_t frames;
  } cases[] = {
      {0.15, 9},
      {-0.1, -6},
      {35791394.1, 2147483646},  // the last whole second below the limit, rounded
      {1e300, INT32_MAX},
      {INFINITY, INT32_MAX},
      {-1e300, INT32_MIN},
      {NAN, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(frames(c.seconds), c.frames) << c.seconds;
}

TEST(WildValues, ADrawnFrameWrapsIntoItsStripWhateverItsSize) {
  const struct {
    double frame;
    int shown;  // of the four-frame strip
  } cases[] = {
      {2.5, 2}, {4, 0}, {-1, 3}, {-0.5, 3}, {4000000001, 1}, {-4000000001, 3}, {1e300, 0}, {NAN, 0},
  };
  for (const auto& c : cases) {
    TinyWorld t;
    World& w = t.start();
    w.draw_sprite(w.sprite_id("strip"), c.frame, 0, 0);
    ASSERT_EQ(w.draw_list().cmds.size(), 1u);
    EXPECT_EQ(w.draw_list().cmds[0].sprite.frame, c.shown) << c.frame;
  }
}

TEST(WildValues, APathSpeedOfManyLapsAFrameTakesThemOffAtOnce) {
  const struct {
    double speed;
    double position;  // along the 20 px lap after one frame
    bool far;         // the open path's shifts carried the rider far off
  } cases[] = {
      {25, 5, false},         {1e6 + 3, 3, true},
      {-(1e6 + 3), 17, true}, {1e300, 0, true},  // 1e300 is a whole number of 20 px laps
      {INFINITY, 0, false},   {NAN, 0, false},
  };
  for (const auto& c : cases) {
    TinyWorld t;
    Path lap;
    lap.name = "path_step";
    lap.points = {{0, 0}, {10, 0}, {10, 10}};
    const PathId id = t.paths.add(lap);
    t.kinds.add("rider");
    World& w = t.start();
    Entity& e = w.create("rider", 0, 0);
    w.path_start(e, id, c.speed);
    w.step(Input{});
    EXPECT_EQ(w.path_position(e), c.position) << c.speed;
    EXPECT_EQ(std::fabs(e.x) > 1e5, c.far) << c.speed;
  }
}

}  // namespace
}  // namespace updraft::rt
