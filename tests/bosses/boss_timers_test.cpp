// What boss parts fire and when: the bursts, the gates and the lightning of the second series.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "boss_world.h"
#include "bosses/fields.h"

namespace updraft::testing {
namespace {

using namespace boss;

// Runs `frames` frames and returns the frame numbers (from 1) in which entities of `kind` were
// made; one entry per entity.
struct Watch {
  BossWorld& b;
  rt::KindId kind;
  // Keyed by serial so that an entity alive for many frames is counted once, in the frame it first
  // shows up.
  std::set<uint64_t> seen;
  int frame = 0;

  Watch(BossWorld& world, const char* name) : b(world), kind(world.w().kind_id(name)) {
    // Entities already in the world are marked as seen, so only later ones are reported.
    b.w().for_each(kind, [&](rt::Entity& e) { seen.insert(e.serial); });
  }
  std::vector<int> run(int frames) {
    std::vector<int> made;
    for (int i = 0; i < frames; ++i) {
      b.run(1);
      // The count goes on from one run to the next: after run(200), the first frame of a second
      // run is 201. The scan follows the whole step, so an entity made and removed within one step
      // would not show.
      ++frame;
      b.w().for_each(kind, [&](rt::Entity& e) {
        if (seen.insert(e.serial).second) made.push_back(frame);
      });
    }
    return made;
  }
};

std::vector<int> every(int from, int step, int count) {
  std::vector<int> out;
  for (int i = 0; i < count; ++i) out.push_back(from + step * i);
  return out;
}

// Tick n falls on frame 180 + 9(n - 1). Ticks 16 to 25 fire, on frames 315 to 396, and the cycle
// of 26 ticks starts firing again at tick 42, frame 549. Six of those shots fit, up to frame 594;
// the seventh would fall on 603, past the run.
TEST(BossTimers, StraightBurstTenOfTwentySixTicks) {
  BossWorld b(15);
  parked(b, "obj_boss_03_A");
  Watch straight(b, "obj_boss_disparo_recto");
  // First tick at 3 s (frame 180), ticks 0.15 s (9 frames) apart; the sixteenth tick fires.
  std::vector<int> want = every(180 + 15 * 9, 9, 10);
  for (int f : every(180 + 41 * 9, 9, 6)) want.push_back(f);
  EXPECT_EQ(straight.run(600), want);
}

// The two volleys cover frames 189 to 243 and 306 to 360, and the rest of the 400 frames must stay
// silent.
TEST(BossTimers, AimedBurstOfSevenAfterEachReset) {
  BossWorld b(75);
  parked(b, "obj_boss_15_A");
  Watch aimed(b, "obj_boss_disparo_toward");
  // Nothing before the first reset at 3 s; then seven ticks of 9 frames, and again 2 s later.
  std::vector<int> want = every(189, 9, 7);
  for (int f : every(306, 9, 7)) want.push_back(f);
  EXPECT_EQ(aimed.run(400), want);
}

TEST(BossTimers, NoneInPlayGateKeepsOneHomingProjectile) {
  BossWorld b(10);
  parked(b, "obj_boss_02_A");
  rt::Entity& old = b.make("obj_boss_disparo_toward_continuo", 300, 240);
  // With no speed the projectile stays in play and keeps the gate shut for as long as the test
  // wants.
  old[boss_disparo::vlc] = 0;
  Watch homing(b, "obj_boss_disparo_toward_continuo");
  EXPECT_TRUE(homing.run(200).empty()) << "the gate held at 3 s";
  b.w().deactivate(old);  // e.g. it left the bounds
  // This run covers frames 201 to 260, so it holds just the tick at 240.
  EXPECT_EQ(homing.run(60), std::vector<int>{240}) << "replaced at the next 1 s tick";
}

// The delay between shots varies, so the gaps are checked against a range of 1 to 1.5 s (60 to 90
// frames) instead of exact frames.
TEST(BossTimers, AfterMountedGateHoldsTheAimedFire) {
  BossWorld b(5);
  rt::Entity& a = parked(b, "obj_boss_01_A");
  Watch aimed(b, "obj_boss_disparo_toward");
  EXPECT_TRUE(aimed.run(300).empty());
  (*b.w().first(b.w().kind_id("obj_boss_01_B")))[vida] = -1;
  const std::vector<int> made = aimed.run(300);
  ASSERT_GE(made.size(), 3u);
  for (size_t i = 1; i < made.size(); ++i) {
    EXPECT_GE(made[i] - made[i - 1], 60);
    EXPECT_LE(made[i] - made[i - 1], 90);
  }
  const rt::Entity* shot = b.w().first(b.w().kind_id("obj_boss_disparo_toward"));
  EXPECT_LT(shot->x, a.x) << "fired 50 px nearer the craft";
}

// A life of exactly 75, half of 150, does not yet count as wounded. The run ends on frame 180, the
// first tick, so one shot or none is the whole answer.
TEST(BossTimers, NotWoundedGate) {
  for (auto [vida_now, fires] : {std::pair{75.0, true}, {74.0, false}}) {
    BossWorld b(30);
    rt::Entity& e = parked(b, "obj_boss_06_A");
    e[vida] = vida_now;
    parked(b, "obj_boss_06_B", 700, 2000)[vida] = 10;  // a partner that gives no protection
    Watch straight(b, "obj_boss_disparo_recto");
    EXPECT_EQ(straight.run(180).size(), fires ? 1u : 0u) << vida_now;
  }
}

// Seven ticks of 9 frames from 180 end at 234; the next would fall on 243, past the run of 240.
TEST(BossTimers, WoundedPartSpraysAimedProjectiles) {
  BossWorld b(30);
  rt::Entity& e = parked(b, "obj_boss_06_A");
  e[vida] = 70;
  Watch aimed(b, "obj_boss_disparo_toward");
  const std::vector<int> made = aimed.run(240);
  EXPECT_EQ(made, every(180, 9, 7));
}

TEST(BossTimers, BossTwelveSpraysTenASecondOnceAlone) {
  BossWorld b(60);
  // The mounted part is made along with the main part and must die first, as the spray waits for
  // the main part to be alone.
  parked(b, "obj_boss_12_A");
  (*b.w().first(b.w().kind_id("obj_boss_12_B")))[vida] = -1;
  Watch aimed(b, "obj_boss_disparo_toward");
  const std::vector<int> made = aimed.run(239);  // one second from the first
  EXPECT_EQ(made, every(180, 6, 10));
}

// Both parts are present, yet each time yields one warning, not two. The x is the camera's left
// edge, 360, plus 570; the y is a whole number from 50 to 430.
TEST(BossTimers, BossOneThirtyWarnsEveryTwoAndAHalfSeconds) {
  BossWorld b(130);
  parked(b, "obj_boss_130_A", 700, 100);
  parked(b, "obj_boss_130_B", 700, 400);
  Watch warnings(b, "obj_advertencia_rayo");
  EXPECT_EQ(warnings.run(760), (std::vector<int>{300, 450, 600, 750}));
  b.w().for_each(b.w().kind_id("obj_advertencia_rayo"), [](rt::Entity& w) {
    EXPECT_EQ(w.x, 360 + 570);
    EXPECT_GE(w.y, 50);
    EXPECT_LE(w.y, 430);
    EXPECT_EQ(w.y, std::floor(w.y));
  });
}

// The gaps are 4 to 6 s while the mounted part lives and 2 to 3 s after it. With the longest gaps,
// 180 + 4 x 360 = 1620 still gives five warnings in 1800 frames.
TEST(BossTimers, BossOneHundredFiveCadenceBeforeAndAfterItsMountedPart) {
  BossWorld b(105);
  parked(b, "obj_boss_105_A");
  Watch warnings(b, "obj_advertencia_rayo");
  const std::vector<int> before = warnings.run(1800);
  ASSERT_GE(before.size(), 5u);
  EXPECT_EQ(before.front(), 180);
  for (size_t i = 1; i < before.size(); ++i) {
    EXPECT_GE(before[i] - before[i - 1], 240);
    EXPECT_LE(before[i] - before[i - 1], 360);
  }
  EXPECT_EQ(b.count("obj_boss_disparo_toward"), 0) << "no aimed fire while the mounted part lives";
  (*b.w().first(b.w().kind_id("obj_boss_105_B")))[vida] = -1;
  // The first warning after it still waits out the delay armed while the mounted part lived.
  const std::vector<int> after = warnings.run(1800);
  // At worst the first warning waits 360 frames and the others 180 each, which makes nine in 1800
  // frames, so eight is a sure minimum. The loop starts at 1 and so leaves that first wait
  // unchecked.
  ASSERT_GE(after.size(), 8u);
  for (size_t i = 1; i < after.size(); ++i) {
    EXPECT_GE(after[i] - after[i - 1], 120);
    EXPECT_LE(after[i] - after[i - 1], 180);
  }
  EXPECT_GE(b.count("obj_boss_disparo_toward"), 1);
}

// The mounted part is at -1 before the first step, so the one-second fire runs from the start:
// frames 60, 120, 180, 240 and 300.
TEST(BossTimers, BossOneHundredFiveAimsEverySecondAlone) {
  BossWorld b(105);
  parked(b, "obj_boss_105_A");
  (*b.w().first(b.w().kind_id("obj_boss_105_B")))[vida] = -1;
  Watch aimed(b, "obj_boss_disparo_toward");
  EXPECT_EQ(aimed.run(300), every(60, 60, 5));
}

// Were the two parts to start together, one frame would appear twice in the list. The starts at 5
// s and 10 s keep them apart, and the run stops ten frames after the second.
TEST(BossTimers, BossOneFifteenHomingStartsDiffer) {
  BossWorld b(115);
  parked(b, "obj_boss_115_A", 700, 100);
  parked(b, "obj_boss_115_B", 700, 400);
  Watch homing(b, "obj_boss_disparo_toward_continuo");
  const std::vector<int> made = homing.run(610);
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0], 300);
  EXPECT_EQ(made[1], 600);
}

}  // namespace
}  // namespace updraft::testing
