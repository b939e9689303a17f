// The frame loop's order and what a destroyed or deactivated entity still sees.
#include <gtest/gtest.h>

#include "world_fixture.h"

namespace updraft::rt {
namespace {

using testing::TinyWorld;

TEST(FrameOrder, TimerUpdateMotionOverlapDrawInThatOrder) {
  TinyWorld t;
  auto& trace = t.trace;
  // Setting timer 0 to 1 at creation makes it run out in the first frame, so the single step below
  // passes through each phase being traced.
  t.kinds.add("mover")
      .on_create([](World&, Entity& e) { e.timers[0] = 1; })
      .on_timer(0,
                [&](World&, Entity& e) { trace.push_back("timer x=" + std::to_string(int(e.x))); })
      .on_step([&](World&, Entity& e) {
        trace.push_back("step x=" + std::to_string(int(e.x)));
        // The speed only takes effect in the motion phase. That is why the step still reads x=0
        // while the overlap, two phases later, reads x=30, right on the wall.
        e.set_hspeed(30);
      })
      .on_overlap("wall",
                  [&](World&, Entity& e, Entity&) {
                    trace.push_back("overlap x=" + std::to_string(int(e.x)));
                  })
      .on_draw([&](World&, Entity&) { trace.push_back("draw"); })
      .sprite = "square";
  t.kinds.add("wall").sprite = "square";
  World& w = t.start();
  w.create("mover", 0, 0);
  w.create("wall", 30, 0);  // only meets the mover once it has moved
  w.step(Input{});
  EXPECT_EQ(trace, (std::vector<std::string>{"timer x=0", "step x=0", "overlap x=30", "draw"}));
}

// Neither entity moves and they stand 5 px apart, so they overlap in every frame. The update reads
// the value before that frame's overlap raises it: 0, then 1, then 2. The third overlap brings it
// to 3 after the last reading, which is why 3 is missing from the list.
TEST(FrameOrder, ValueSetInOverlapIsSeenByNextFramesUpdate) {
  TinyWorld t;
  std::vector<double> seen;
  // Gives 0 a name, as the index of the entity value that both handlers share.
  enum { hits };
  t.kinds.add("target")
      .on_step([&](World&, Entity& e) { seen.push_back(e[hits]); })
      .on_overlap("bullet", [](World&, Entity& e, Entity&) { e[hits] += 1; })
      .sprite = "square";
  t.kinds.add("bullet").sprite = "square";
  World& w = t.start();
  w.create("target", 0, 0);
  w.create("bullet", 5, 0);
  t.run(3);
  EXPECT_EQ(seen, (std::vector<double>{0, 1, 2}));
}

TEST(FrameOrder, TimersFiringTogetherActInIncreasingNumber) {
  TinyWorld t;
  auto& trace = t.trace;
  auto& k = t.kinds.add("clock");
  // The three timers that fire together are armed in the order 7, 2, 11, so a firing order that
  // followed the arming would show up as a failure. Timer 0 gets one frame more, to show that a
  // lower number does not fire ahead of its time.
  k.on_create([](World&, Entity& e) {
    e.timers[7] = 2;
    e.timers[2] = 2;
    e.timers[11] = 2;
    e.timers[0] = 3;
  });
  for (int n : {0, 2, 7, 11}) {
    // The number is captured by value because each handler runs long after its turn of the loop
    // has ended. The trace outlives the handlers' calls, so a reference is enough.
    k.on_timer(n, [&trace, n](World&, Entity& e) {
      trace.push_back(std::to_string(n));
      // Timer 5 comes after timer 2 in the same frame's order, so counting it down at once would
      // fire it in frame 2. The trace wants it in frame 3 instead, after timer 0, which runs out
      // in that frame too.
      if (n == 2) e.timers[5] = 1;  // armed now: counts down from the next frame on
    });
  }
  k.on_timer(5, [&](World&, Entity&) { trace.push_back("5"); });
  World& w = t.start();
  w.create("clock", 0, 0);
  t.run(1);
  EXPECT_TRUE(trace.empty());
  t.run(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"2", "7", "11"}));
  t.run(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"2", "7", "11", "0", "5"}));
}

TEST(FrameOrder, TimerGivenZeroNeverFires) {
  TinyWorld t;
  int fired = 0;
  t.kinds.add("idle").on_timer(0, [&](World&, Entity&) { ++fired; });
  World& w = t.start();
  // Zero is written after creation and before the first frame. Five frames then show that it
  // neither counts as already due nor becomes due later.
  w.create("idle", 0, 0).timers[0] = 0;
  t.run(5);
  EXPECT_EQ(fired, 0);
}

TEST(Lifecycle, DeactivatedEntityIsNeitherUpdatedDrawnOverlappedNorCounted) {
  TinyWorld t;
  int steps = 0, draws = 0, overlaps = 0, timers = 0;
  t.kinds.add("coin")
      .on_step([&](World&, Entity&) { ++steps; })
      .on_draw([&](World&, Entity&) { ++draws; })
      .on_timer(0, [&](World&, Entity&) { ++timers; })
      .sprite = "square";
  t.kinds.add("craft").on_overlap("coin", [&](World&, Entity&, Entity&) { ++overlaps; }).sprite =
      "square";
  World& w = t.start();
  Entity& coin = w.create("coin", 0, 0);
  coin.timers[0] = 1;
  w.create("craft", 0, 0);
  const Handle h = coin.handle;
  // Deactivated before any frame has run, with its timer due in the first one and the craft
  // standing on the same spot. Left active, the coin would have raised all four counters.
  w.deactivate(coin);
  t.run(2);
  // The counters only go up, so a sum of zero means that each of them is zero.
  EXPECT_EQ(steps + draws + overlaps + timers, 0);
  EXPECT_FALSE(w.exists(w.kind_id("coin")));
  EXPECT_EQ(w.count(w.kind_id("coin")), 0);
  // The handle was copied while the coin was active. It now finds nothing, although the coin was
  // never destroyed.
  EXPECT_EQ(w.get(h), nullptr);
}

TEST(Lifecycle, HandlerThatDestroysItsEntityRunsToItsEnd) {
  TinyWorld t;
  auto& trace = t.trace;
  t.kinds.add("rock")
      .on_step([&](World& w, Entity& e) {
        // The destroy handler runs inside this call, so its trace line comes before the one below.
        // The entity stays readable until the handler returns, with alive already false.
        w.destroy(e);
        trace.push_back(std::string("after destroy, alive=") + (e.alive ? "1" : "0"));
        w.destroy(e);  // a second destroy does nothing
      })
      .on_destroy([&](World&, Entity&) { trace.push_back("destroy handler"); })
      .on_overlap("rock", [&](World&, Entity&, Entity&) { trace.push_back("overlap"); })
      .on_draw([&](World&, Entity&) { trace.push_back("draw"); })
      .sprite = "square";
  World& w = t.start();
  w.create("rock", 0, 0);
  w.create("rock", 0, 0);
  t.run(1);
  // Two rocks give two pairs of lines, with no extra "destroy handler" from the second destroy.
  // They share one spot, so a dead rock that still took part in the later phases would add
  // "overlap" or "draw".
  EXPECT_EQ(trace, (std::vector<std::string>{"destroy handler", "after destroy, alive=0",
                                             "destroy handler", "after destroy, alive=0"}));
  EXPECT_EQ(w.live_count(), 0u);
}

TEST(Lifecycle, EntityMadeDuringAPhaseActsFromTheNextPhase) {
  TinyWorld t;
  int child_steps = 0, child_moves = 0;
  t.kinds.add("child").on_step([&](World&, Entity& e) {
    ++child_steps;
    child_moves = static_cast<int>(e.x);
  });
  t.kinds.add("parent").on_step([](World& w, Entity& e) {
    // The count keeps it to a single child however many frames run. The speed is set within the
    // same update, in time for this frame's motion phase to carry the child to x=5.
    if (w.count(w.kind_id("child")) == 0) w.create("child", 0, 0).set_hspeed(5);
    (void)e;
  });
  World& w = t.start();
  w.create("parent", 0, 0);
  t.run(1);
  // Made during the updates: no update of its own this frame, but it moved in the motion phase.
  EXPECT_EQ(child_steps, 0);
  EXPECT_EQ(w.first(w.kind_id("child"))->x, 5);
  t.run(1);
  EXPECT_EQ(child_steps, 1);
  // This is the x the child saw in its first update, in frame 2. Updates come before motion, so it
  // reads 5 and not the 10 it reaches later in that frame.
  EXPECT_EQ(child_moves, 5);
}

TEST(Lifecycle, ChangeKindRunsOldDestructionThenNewCreationInPlace) {
  TinyWorld t;
  auto& trace = t.trace;
  t.kinds.add("rock").on_destroy(
      [&](World&, Entity& e) { trace.push_back("rock destroyed at " + std::to_string(int(e.x))); });
  t.kinds.add("coin").on_create(
      [&](World&, Entity& e) { trace.push_back("coin made at " + std::to_string(int(e.x))); });
  World& w = t.start();
  Entity& e = w.create("rock", 42, 7);
  // Both handlers run within this call, since no frame has been stepped when the trace is checked.
  // Each reads x=42, so the position carries over to the new kind.
  w.change_kind(e, w.kind_id("coin"));
  EXPECT_EQ(trace, (std::vector<std::string>{"rock destroyed at 42", "coin made at 42"}));
  EXPECT_EQ(w.count(w.kind_id("rock")), 0);
  EXPECT_EQ(w.count(w.kind_id("coin")), 1);
  t.run(1);  // the sweep drops the stale entry and keeps the entity
  EXPECT_EQ(w.count(w.kind_id("coin")), 1);
  EXPECT_EQ(w.first(w.kind_id("coin"))->y, 7);
}

TEST(Kinds, OverlapHandlerForAParentServesItsChildrenAndCountsIncludeChildren) {
  TinyWorld t;
  int hits = 0;
  t.kinds.add("hazard").sprite = "square";
  auto& rock = t.kinds.add("rock");
  rock.parent = "hazard";
  rock.sprite = "square";
  t.kinds.add("craft").on_overlap("hazard", [&](World&, Entity&, Entity&) { ++hits; }).sprite =
      "square";
  World& w = t.start();
  w.create("rock", 0, 0);
  w.create("craft", 0, 0);
  t.run(1);
  EXPECT_EQ(hits, 1);
  // No entity was made as a plain hazard; the one counted is the rock, through its parent.
  EXPECT_EQ(w.count(w.kind_id("hazard")), 1);
}

TEST(Kinds, ParentCreationRunsWhenAsked) {
  TinyWorld t;
  t.kinds.add("base").on_create([](World&, Entity& e) { e[0] = 5; });
  auto& child = t.kinds.add("child");
  child.parent = "base";
  child.on_create([](World& w, Entity& e) {
    // The parent's handler has finished when this call returns, so the next line can build on its
    // value: 5 gives 6.
    w.run_parent_create(e);
    e[1] = e[0] + 1;
  });
  World& w = t.start();
  Entity& e = w.create("child", 0, 0);
  EXPECT_EQ(e[0], 5);
  EXPECT_EQ(e[1], 6);
}

TEST(Animation, EndHandlerRunsWhenTheLastFrameHasShown) {
  TinyWorld t;
  int ends = 0;
  t.kinds.add("boom").on_animation_end([&](World&, Entity&) { ++ends; }).sprite = "strip";
  World& w = t.start();
  w.create("boom", 0, 0).frame_speed = 0.5;  // 4 frames at half speed: 8 frames
  // Seven steps of 0.5 bring the frame to 3.5, still inside the strip of 4. The eighth reaches 4
  // and ends the animation.
  t.run(7);
  EXPECT_EQ(ends, 0);
  t.run(1);
  EXPECT_EQ(ends, 1);
}

// A frame that runs past either end of the strip takes the remainder of a division by the
// strip's length (in the sign of the frame, then moved into the strip when negative), and the
// animation ends. The cases sit on and beside the points where one strip's length more or less
// is no longer the whole answer.
TEST(Animation, AFrameRunningPastTheStripTakesTheRemainder) {
  struct Case {
    double start, speed, after;
    bool ends;
  };
  // With a strip of 4: 3.5 + 1 = 4.5 leaves 0.5, and 0 + 9 leaves 1 after two lengths but still
  // ends only once. Going down, 0 - 5 leaves -1, which becomes 3. A sum of -4 lands on 4 rather
  // than 0, while a sum of 8 lands on 0. Reaching 0 exactly from 1 is not an end.
  const Case cases[] = {
      {3, 0.5, 3.5, false},  {3, 1, 0, true},       {3.5, 1, 0.5, true},  {6.5, 1, 3.5, true},
      {7, 1, 0, true},       {7.5, 1, 0.5, true},   {0, 9, 1, true},      {0, -0.25, 3.75, true},
      {0, -1, 3, true},      {0, -3.5, 0.5, true},  {0, -4, 4, true},     {0, -5, 3, true},
      {-3, -1, 4, true},     {0.5, -1, 3.5, true},  {1, -1, 0, false},
  };
  for (const Case& c : cases) {
    TinyWorld t;
    int ends = 0;
    t.kinds.add("boom").on_animation_end([&](World&, Entity&) { ++ends; }).sprite = "strip";
    World& w = t.start();
    Entity& e = w.create("boom", 0, 0);
    e.frame = c.start;
    e.frame_speed = c.speed;
    t.run(1);
    // Exact comparison works here because every value is a multiple of a quarter, which a double
    // holds without rounding.
    EXPECT_EQ(e.frame, c.after) << c.start << " + " << c.speed;
    EXPECT_EQ(ends, c.ends ? 1 : 0) << c.start << " + " << c.speed;
  }
}

TEST(Animation, WhatAnEndHandlerChangesShowsInTheSameFramesDraw) {
  TinyWorld t;
  auto& trace = t.trace;
  t.kinds.add("victim").on_draw([&](World&, Entity&) { trace.push_back("victim"); });
  t.kinds.add("spark").on_draw([&](World&, Entity&) { trace.push_back("spark"); });
  t.kinds.add("boom")
      .on_animation_end([](World& w, Entity& e) {
        w.first(w.kind_id("victim"))->visible = false;  // made earlier, so already walked past
        w.create("spark", e.x, e.y);
        w.destroy(e);
      })
      .sprite = "strip";
  World& w = t.start();
  w.create("victim", 0, 0);
  w.create("boom", 0, 0);  // four frames at one a frame: its animation ends in the fourth
  t.run(3);
  EXPECT_EQ(trace, (std::vector<std::string>{"victim", "victim", "victim"}));
  trace.clear();
  t.run(1);
  // All animations advance before anything is drawn. Were each entity drawn as its own animation
  // advanced, the victim, made first, would appear once more before boom could hide it.
  EXPECT_EQ(trace, (std::vector<std::string>{"spark"}));
}

TEST(Draw, LowerDepthDrawsOverHigherAndTiesKeepCreationOrder) {
  TinyWorld t;
  auto& trace = t.trace;
  // Builds a handler that records the given name. Only the pointer is kept, which is enough for
  // string literals, as they last as long as the program.
  auto draw_as = [&](const char* name) {
    return [&trace, name](World&, Entity&) { trace.push_back(name); };
  };
  t.kinds.add("top").on_draw(draw_as("top")).depth = -999999;
  t.kinds.add("bottom").on_draw(draw_as("bottom")).depth = 999999;
  t.kinds.add("mid_a").on_draw(draw_as("mid_a"));
  t.kinds.add("mid_b").on_draw(draw_as("mid_b"));
  World& w = t.start();
  // The creation order differs from the drawing order, so depth has to move "bottom" from third to
  // first and "top" from first to last. The two mids share the default depth and keep their order.
  for (const char* k : {"top", "mid_a", "bottom", "mid_b"}) w.create(k, 0, 0);
  t.run(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"bottom", "mid_a", "mid_b", "top"}));
}

}  // namespace
}  // namespace updraft::rt
