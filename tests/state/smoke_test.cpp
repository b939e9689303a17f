// The smoke effect: how a puff grows and fades, and when puffs are dropped.
#include "state/smoke.h"

#include <gtest/gtest.h>

#include "runtime/world_fixture.h"

namespace updraft {
namespace {

// A tiny world whose "smoker" puffs from its draw handler while `puffing` is set.
struct SmokeWorld {
  rt::testing::TinyWorld tiny;
  Smoke smoke;
  bool puffing = false;

  // The draw handler captures `this` and the world is given the address of `smoke`, so a
  // SmokeWorld must stay where it was built; a copy would puff into the original.
  SmokeWorld() {
    tiny.kinds.add("smoker").on_draw([this](rt::World& w, rt::Entity& e) {
      if (puffing) smoke.puff(w, e.x, e.y, rt::colour::grey);
    });
    tiny.kinds.finalize(tiny.sprites);
    tiny.scenes.add(rt::testing::empty_scene("room_other"));
    rt::SceneDef first = rt::testing::empty_scene("room_test");
    first.placements.push_back({.kind = "smoker", .x = 30, .y = 40});
    tiny.start(first).add_effect(&smoke);
  }
  rt::World& w() { return *tiny.world; }
  const std::vector<rt::DiscCmd>& discs() { return w().draw_list().discs; }
};

// A puff is drawn at ages 0 to 23, which makes 24 frames, and is gone on the 25th.
TEST(Smoke, PuffGrowsAndFadesOverTwentyFourFramesFromTheFrameItIsMade) {
  SmokeWorld s;
  s.puffing = true;
  s.tiny.run(1);  // made in a draw handler, drawn in the same frame
  s.puffing = false;
  ASSERT_EQ(s.discs().size(), 1u);
  // Copied, because discs() refers to the live draw list, which changes with the next frame.
  const rt::DiscCmd first = s.discs()[0];
  EXPECT_EQ(first.x, 30);
  EXPECT_EQ(first.y, 40);
  EXPECT_EQ(first.radius, 6);
  EXPECT_DOUBLE_EQ(first.alpha, 0.6);
  EXPECT_EQ(first.colour, rt::colour::grey);
  double radius = first.radius, alpha = first.alpha;
  for (int age = 1; age < 24; ++age) {
    s.tiny.run(1);
    ASSERT_EQ(s.discs().size(), 1u) << "age " << age;
    EXPECT_GT(s.discs()[0].radius, radius) << "age " << age;
    EXPECT_LT(s.discs()[0].alpha, alpha) << "age " << age;
    radius = s.discs()[0].radius;
    alpha = s.discs()[0].alpha;
  }
  // The radius grows evenly from 6 by 14/24 a frame, so at age 23 it is about 19.42, just short of
  // 20.
  EXPECT_DOUBLE_EQ(radius, 6 + 14 * 23 / 24.0);
  EXPECT_GT(alpha, 0);
  s.tiny.run(1);
  EXPECT_TRUE(s.discs().empty());
}

TEST(Smoke, PuffsEndWithTheirSceneAndAreNotKeptUndrawn) {
  struct Case {
    const char* what;
    void (*between)(SmokeWorld&);
  } cases[] = {
      {"a new scene", [](SmokeWorld& s) { s.w().goto_scene("room_other"); }},
      {"the scene restarted", [](SmokeWorld& s) { s.w().restart_scene(); }},
      {"a frame drawn for nobody", [](SmokeWorld& s) { s.w().set_drawing(false); }},
  };
  // Two frames of puffing leave two discs. By the last check they would be only a few frames old,
  // far below the 24-frame life, so an empty list means they were dropped and did not simply fade
  // out.
  for (const Case& c : cases) {
    SmokeWorld s;
    s.puffing = true;
    s.tiny.run(2);
    s.puffing = false;
    ASSERT_EQ(s.discs().size(), 2u) << c.what;
    c.between(s);
    s.tiny.run(1);
    // Needed for the third case: with drawing still off the list could not show whether old puffs
    // had been kept.
    s.w().set_drawing(true);
    s.tiny.run(1);
    EXPECT_TRUE(s.discs().empty()) << c.what;
  }
}

}  // namespace
}  // namespace updraft
