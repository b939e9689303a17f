// Scene layouts: what a scene holds when it opens, and clear errors for bad files.
#include <gtest/gtest.h>

#include "runtime/load_error.h"
#include "world_fixture.h"

namespace updraft::rt {
namespace {

using testing::TinyWorld;

TEST(Scenes, LayoutPlacesKindsWithAngleAndScaleBeforeTheirCreation) {
  TinyWorld t;
  // The layout gives 30, so -1 would remain if on_create did not run.
  double angle_seen = -1;
  // The handler copies the angle at the moment of creation; setting it from the layout afterwards
  // would leave the entity right but this value wrong.
  t.kinds.add("rock").on_create([&](World&, Entity& e) { angle_seen = e.image_angle; });
  // The kinds are complete and finalized before parsing, because the parser checks each placed
  // kind's name against this registry.
  t.kinds.finalize(t.sprites);
  const SceneDef def = parse_scene("room_x",
                                   "width 2000  # a wide scene\n"
                                   "background 2 wide 10 20\n"
                                   "place rock 300 40 angle=30 scale=0.5\n",
                                   "room_x.scene", t.kinds, t.sprites);
  World& w = t.start(def);
  EXPECT_EQ(w.scene_width(), 2000);
  // The first number of a background entry is its layer, counted from 0, so layer 2 is filled and
  // layer 0 stays hidden.
  EXPECT_EQ(w.backgrounds()[2].image, "wide");
  EXPECT_TRUE(w.backgrounds()[2].visible);
  EXPECT_FALSE(w.backgrounds()[0].visible);
  Entity* rock = w.first(w.kind_id("rock"));
  ASSERT_NE(rock, nullptr);
  EXPECT_EQ(rock->x, 300);
  // The layout's single scale option reaches xscale here; the bounds test below checks that it
  // reaches yscale too.
  EXPECT_EQ(rock->xscale, 0.5);
  EXPECT_EQ(angle_seen, 30);
}

TEST(Scenes, MalformedLayoutsNameFileLineAndReason) {
  TinyWorld t;
  t.kinds.add("rock");
  t.kinds.finalize(t.sprites);
  struct Case {
    const char* text;
    int line;
    const char* reason;
  } cases[] = {
      {"width 800\nplace boulder 1 2\n", 2, "unknown kind 'boulder'"},
      {"place rock 1\n", 1, "expected 'place KIND X Y [options]'"},
      {"\n\nplace rock 1 2 spin=3\n", 3, "unknown option 'spin'"},
      {"place rock 1 nan\n", 1, "y 'nan' is not a number"},
      {"width -5\n", 1, "width must be positive"},
      {"background 3 bg_1\n", 1, "background layer must be 0, 1 or 2"},
      {"teleport rock\n", 1, "unknown entry 'teleport'"},
      {"", 0, "empty layout: no size, background or entity"},
      {"# a comment and nothing else\n\n", 0, "empty layout: no size, background or entity"},
      {"place rock 1e300 0\n", 1, "x '1e300' is beyond +-1e6"},
      {"place rock 0 1e87\n", 1, "y '1e87' is beyond +-1e6"},
      {"place rock 1000000.5 0\n", 1, "x '1000000.5' is beyond +-1e6"},
      {"place rock 0 0 angle=-2e6\n", 1, "angle '-2e6' is beyond +-1e6"},
      {"place rock 0 0 scale=1e200\n", 1, "scale '1e200' must be within +-16 and not 0"},
      {"place rock 0 0 scale=1240\n", 1, "scale '1240' must be within +-16 and not 0"},
      {"place rock 0 0 xscale=0\n", 1, "xscale '0' must be within +-16 and not 0"},
      {"place rock 0 0 yscale=-16.01\n", 1, "yscale '-16.01' must be within +-16 and not 0"},
      {"width 1e7\n", 1, "width '1e7' is beyond +-1e6"},
      {"background 0 square 1e300 0\n", 1, "x '1e300' is beyond +-1e6"},
      {"background 0 bg_missing\n", 1, "unknown background image 'bg_missing'"},
      {"background 1 ../sprites/atlas_menu.png 0 0\n", 1,
       "unknown background image '../sprites/atlas_menu.png'"},
  };
  // The registries are shared by all cases, since parsing reads the kinds and sprites and each
  // case needs the same known names.
  for (const auto& c : cases) {
    try {
      parse_scene("room_bad", c.text, "room_bad.scene", t.kinds, t.sprites);
      // Without this failure a bad layout that loads would pass unnoticed, as the checks below run
      // just when parse_scene throws.
      ADD_FAILURE() << "loaded: " << c.text;
    } catch (const LoadError& e) {
      EXPECT_EQ(e.line(), c.line) << c.text;
      // The text must match in full, for example "room_bad.scene:2: unknown kind 'boulder'" for
      // the first case; line() is checked apart from it because callers can read the number on its
      // own.
      EXPECT_EQ(std::string(e.what()),
                "room_bad.scene:" + std::to_string(c.line) + ": " + c.reason);
    }
  }
}

// The bounds themselves are allowed: 1e6 and 16 load here, while 1000000.5 and -16.01 are refused
// in the table above. A scale may be negative or as small as 0.001, but not 0.
TEST(Scenes, NumbersAtTheirBoundsLoad) {
  TinyWorld t;
  t.kinds.add("rock");
  t.kinds.finalize(t.sprites);
  const SceneDef def = parse_scene("room_edge",
                                   "width 1e6\n"
                                   "place rock -1e6 1e6 angle=-1e6 scale=-16\n"
                                   "place rock 0 0 xscale=16 yscale=0.001\n",
                                   "room_edge.scene", t.kinds, t.sprites);
  ASSERT_EQ(def.placements.size(), 2u);
  EXPECT_EQ(def.placements[0].x, -1e6);
  // The one option scale=-16 sets both axes, whereas the second placement gives xscale and yscale
  // separately.
  EXPECT_EQ(def.placements[0].yscale, -16);
  EXPECT_EQ(def.placements[1].xscale, 16);
}

// Every entity costs memory and time each frame: a layout past the most is refused at the line
// of the first one too many, before the game slows to a crawl.
TEST(Scenes, ALayoutPlacesAtMostTheMostEntities) {
  TinyWorld t;
  t.kinds.add("rock");
  t.kinds.finalize(t.sprites);
  std::string text = "width 2000\n";
  for (std::size_t i = 0; i < kMaxPlacements; ++i) text += "place rock 10 20\n";
  EXPECT_EQ(parse_scene("room_full", text, "room_full.scene", t.kinds, t.sprites).placements.size(),
            kMaxPlacements);
  // The comment line is counted as a line but not as an entity. It takes line kMaxPlacements + 2,
  // which puts the first refused placement on kMaxPlacements + 3.
  text += "# and one more\nplace rock 10 20\n";
  try {
    parse_scene("room_over", text, "room_over.scene", t.kinds, t.sprites);
    ADD_FAILURE() << "loaded";
  } catch (const LoadError& e) {
    EXPECT_EQ(std::string(e.what()), "room_over.scene:" + std::to_string(kMaxPlacements + 3) +
                                         ": more than " + std::to_string(kMaxPlacements) +
                                         " entities in one layout");
  }
}

// A damaged file may hold a word of megabytes; the message quotes only its start.
TEST(Scenes, AHugeWordIsCutInTheMessage) {
  TinyWorld t;
  t.kinds.finalize(t.sprites);
  // 20 << 20 is 20 * 1048576 = 20971520 characters, the byte count the message must give in place
  // of the full word.
  const std::string name(20 << 20, 'x');
  try {
    parse_scene("room_bad", "place " + name + " 0 0\n", "room_bad.scene", t.kinds, t.sprites);
    ADD_FAILURE() << "loaded";
  } catch (const LoadError& e) {
    const std::string what = e.what();
    // The limit covers the whole message, with file name, reason and byte count, not just the
    // quoted part.
    EXPECT_LT(what.size(), 200u);
    // Searching backwards from position 0 can match at the start alone, so this is a test for the
    // prefix.
    EXPECT_EQ(what.rfind("room_bad.scene:1: unknown kind 'xxx", 0), 0u) << what;
    EXPECT_NE(what.find("(20971520 bytes)"), std::string::npos) << what;
  }
}

TEST(Scenes, ChangeTakesEffectAfterTheFrameAndEndsTheOldScenesEntities) {
  TinyWorld t;
  int destroyed = 0;
  t.kinds.add("rock").on_destroy([&](World&, Entity&) { ++destroyed; });
  // The kind is held by reference so that setting persistent changes the one in the registry; a
  // copy would leave the keeper to vanish with the old scene.
  auto& keeper = t.kinds.add("keeper");
  keeper.persistent = true;
  // The request comes in the middle of frame 1, while the old scene's entities are still being
  // stepped; the change shows once that step has finished.
  t.kinds.add("switcher").on_step([](World& w, Entity&) { w.goto_scene("room_two"); });
  // The target is registered before the world starts, so that goto_scene can find it by name in
  // frame 1.
  t.scenes.add(testing::empty_scene("room_two"));
  World& w = t.start();
  w.create("rock", 0, 0);
  w.create("keeper", 0, 0);
  w.create("switcher", 0, 0);
  EXPECT_EQ(w.scene_name(), "room_test");
  t.run(1);
  EXPECT_EQ(w.scene_name(), "room_two");
  EXPECT_EQ(destroyed, 0);  // leaving a scene runs no destruction handlers
  EXPECT_EQ(w.count(w.kind_id("rock")), 0);
  EXPECT_EQ(w.count(w.kind_id("keeper")), 1);
  // Opening room_test is the first entry and the change is the second, stamped with frame 1, the
  // frame that asked for it.
  ASSERT_EQ(w.scene_log().size(), 2u);
  EXPECT_EQ(w.scene_log()[1].frame, 1u);
}

// The frame that changes scenes gathered the old scene's drawing; the new scene's camera and
// backgrounds are already in its list, so it is not to be shown. The first frame is.
TEST(Scenes, TheFrameThatChangesSceneDoesNotShowAsTheNewOne) {
  TinyWorld t;
  t.kinds.add("switcher").on_step([](World& w, Entity&) {
    // Asking in frame 2 alone leaves an ordinary frame before the change and two after it, so the
    // flag is seen both to drop and to recover.
    if (w.frame() == 2) w.goto_scene("room_two");
  });
  t.scenes.add(testing::empty_scene("room_two"));
  World& w = t.start();
  w.create("switcher", 0, 0);
  EXPECT_TRUE(w.draw_list_current());
  // These are the results after frames 1 to 4: frame 2 changes the scene and is held back, and
  // frame 3 is the first drawn wholly in room_two.
  const bool shown[] = {true, false, true, true};
  for (const bool expected : shown) {
    t.run(1);
    EXPECT_EQ(w.draw_list_current(), expected) << "frame " << w.frame();
  }
}

}  // namespace
}  // namespace updraft::rt
