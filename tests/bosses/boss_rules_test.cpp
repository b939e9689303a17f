// The shared boss behaviour: hit points, protection, shared life, the wounded phase, death by
// role, spin re-aim and entry.
#include <gtest/gtest.h>

#include <string>

#include "boss_world.h"
#include "bosses/boss.h"
#include "bosses/fields.h"
#include "level/jugador.h"

namespace updraft::testing {
namespace {

using namespace boss;

// A kind added to or dropped from the table fails the count of 43 first, so that number changes
// along with the rows. Parts with an empty path are passed over; for the others find must not give
// -1, its answer for a name it does not hold.
TEST(BossRoster, EveryKindHasItsRowsAndPaths) {
  const std::vector<BossKind>& all = boss_kinds(UPDRAFT_DEFAULT_ASSET_DIR).all();
  EXPECT_EQ(all.size(), 43u);
  BossWorld b(5);  // finalising the registry checks every sprite the parts name
  for (const BossKind& k : all) {
    if (!k.part->path.empty()) {
      EXPECT_NE(b.paths.find(k.part->path), -1) << k.part->kind << " " << k.part->path;
    }
  }
}

// The part starts at 100 and dies only below zero: the hundredth shot leaves it at 0 and alive,
// the hundred and first takes it to -1.
TEST(BossRules, HundredHitPointsTakeAHundredAndOneShots) {
  BossWorld b(15);
  rt::Entity& e = parked(b, "obj_boss_03_A");  // its twin is absent: it is the last of the pair
  // The handle can still be looked up after the part is removed; get then gives nullptr, which is
  // what the last checks rely on.
  const rt::Handle h = e.handle;
  for (int i = 0; i < 101; ++i) {
    b.make("obj_jugador_disparo", 700, 240);
    b.run(1);
  }
  // Falling to -1 does not remove the part in the same frame. It is still in the world here, and
  // the next step takes it out and makes the explosion.
  ASSERT_NE(b.w().get(h), nullptr);
  EXPECT_EQ(e[vida], -1);
  EXPECT_EQ(b.count("obj_jugador_disparo"), 0);
  b.run(1);
  EXPECT_EQ(b.w().get(h), nullptr);
  EXPECT_EQ(b.count("obj_boss_explosion"), 1);
}

TEST(BossRules, ShotFlashAndSkillWear) {
  BossWorld b(10);
  rt::Entity& e = parked(b, "obj_boss_02_A");
  b.make("obj_jugador_disparo", 700, 240);
  b.run(1);
  EXPECT_EQ(e.frame, 1);
  EXPECT_EQ(e[vida], 149);
  b.run(1);
  EXPECT_EQ(e.frame, 0);
  b.make("obj_PowerUps", 700, 240);
  b.run(4);
  EXPECT_DOUBLE_EQ(e[vida], 148);
  EXPECT_EQ(b.count("obj_explosion"), 4);
  EXPECT_EQ(e.frame, 0) << "skill damage shows no flash";
}

TEST(BossRules, MountedPartProtectsItsMainPart) {
  BossWorld b(5);
  rt::Entity& a = parked(b, "obj_boss_01_A");
  // Making the main part also makes its mounted part in the same place, so both lie under the one
  // shot and the one skill object made below.
  rt::Entity* mounted = b.w().first(b.w().kind_id("obj_boss_01_B"));
  ASSERT_NE(mounted, nullptr);
  EXPECT_EQ(mounted->x, a.x);
  b.make("obj_jugador_disparo", 700, 240);
  rt::Entity& skill = b.make("obj_PowerUps", 700, 240);
  b.run(1);
  EXPECT_EQ(a[vida], 100) << "protected from shots and the skill object";
  EXPECT_DOUBLE_EQ((*mounted)[vida], 100 - 1 - 0.25) << "the mounted part took the shot";
  EXPECT_EQ(b.count("obj_explosion"), 1);
  // The skill object has to go before the mounted part dies. Once the protection ended it would
  // wear the main part by 0.25 a step, and the last check would not find 99.
  b.w().destroy(skill);
  (*mounted)[vida] = -1;
  b.run(1);
  EXPECT_EQ(b.count("obj_boss_01_B"), 0);
  EXPECT_EQ(b.count("obj_explosion_powerups"), 1);
  EXPECT_EQ(b.count("obj_boss_explosion"), 0);
  b.make("obj_jugador_disparo", 700, 240);
  b.run(1);
  EXPECT_EQ(a[vida], 99);
}

// Whichever part is hit, both end with the first part's life less one: 200 - 1 = 199. Taken from
// the second part's own life, a hit on it would give 199.75 - 1 = 198.75.
TEST(BossRules, SharedLifeFollowsTheFirstMainPart) {
  // Boss 10 with two main parts, the second already worn by one frame of the skill object.
  BossWorld b(50);
  rt::Entity& first = parked(b, "obj_boss_10_A", 700, 100);
  rt::Entity& second = parked(b, "obj_boss_10_A", 700, 400);
  second[vida] = 199.75;
  // Both lives are set again before each shot, so the second round does not start from the result
  // of the first.
  for (rt::Entity* target : {&second, &first}) {
    first[vida] = 200;
    second[vida] = 199.75;
    b.make("obj_jugador_disparo", target->x, target->y);
    b.run(1);
    EXPECT_EQ(first[vida], 199);
    EXPECT_EQ(second[vida], 199);
    EXPECT_EQ(target->frame, 1);
  }
}

TEST(BossRules, ArmouredSegmentTakesShotsWithoutFlash) {
  BossWorld b(45);
  rt::Entity& e = parked(b, "obj_boss_9_B");
  b.make("obj_jugador_disparo", 700, 240);
  b.run(1);
  // A double holds five billion less one exactly, so plain equality can see the wear of a single
  // shot on so large a life.
  EXPECT_EQ(e[vida], 5'000'000'000 - 1);
  EXPECT_EQ(e.frame, 0);
  EXPECT_EQ(b.count("obj_jugador_disparo"), 0);
}

TEST(BossRules, ShieldStopsShotsAndFlashesUnderTheSkill) {
  BossWorld b(20);
  parked(b, "obj_boss_04_A");
  rt::Entity* shield = b.w().first(b.w().kind_id("obj_boss_04_A_Escudo"));
  ASSERT_NE(shield, nullptr);
  (*shield)[vida] = 100;  // whole, whatever life the table starts it with
  shield->y = 2000;       // away from its main part until it rides again
  // This step has to bring the shield back from y 2000, because the shot and the skill object are
  // made at 240 and would miss it there.
  b.w().step(rt::Input{});
  b.make("obj_jugador_disparo", 700, 240);
  b.run(1);
  EXPECT_EQ((*shield)[vida], 100);
  EXPECT_EQ(b.count("obj_jugador_disparo"), 0);
  b.make("obj_PowerUps", 700, 240);
  b.run(1);
  EXPECT_DOUBLE_EQ((*shield)[vida], 99.75);
  EXPECT_EQ(shield->frame, 1);
}

struct WoundedCase {
  double partner_vida;
  bool protected_;
};

// Half of 150 is 75 and the comparison is strict: a partner at 76 protects, one at exactly 75 no
// longer does. The part itself stands at 74, just under its own half, so it is wounded in all
// three cases.
TEST(BossRules, WoundedPartIsProtectedWhilePartnerAboveHalf) {
  for (const WoundedCase c : {WoundedCase{76, true}, {75, false}, {20, false}}) {
    SCOPED_TRACE(c.partner_vida);
    BossWorld b(30);
    rt::Entity& a = parked(b, "obj_boss_06_A", 700, 100);
    rt::Entity& partner = parked(b, "obj_boss_06_B", 700, 400);
    a[vida] = 74;
    partner[vida] = c.partner_vida;
    // Nothing touches the part during this step, so control_vida is settled before the shot and
    // the skill object arrive.
    b.run(1);
    EXPECT_EQ(a[control_vida], c.protected_ ? 1 : 0);
    b.make("obj_jugador_disparo", 700, 100);
    b.make("obj_PowerUps", 700, 100);
    b.run(1);
    // Unprotected, it takes one shot and one step of the skill object: 74 - 1 - 0.25 = 72.75.
    EXPECT_DOUBLE_EQ(a[vida], c.protected_ ? 74 : 74 - 1.25);
    EXPECT_EQ(b.count("obj_jugador_disparo"), 0) << "the shot is always destroyed";
  }
}

TEST(BossRules, WoundedPhasePartAbsorbsShotsWhileFlyingIn) {
  BossWorld b(30);
  rt::Entity& wounded_kind = parked(b, "obj_boss_06_A", 1100, 100);
  rt::Entity& default_kind = parked(b, "obj_boss_02_A", 1100, 400);
  // parked sets control to 1, as after the entry; 0 puts both parts back in it, though they stand
  // still. The difference in life below then comes from the kind alone.
  wounded_kind[control] = default_kind[control] = 0;
  b.make("obj_jugador_disparo", 1100, 100);
  b.make("obj_jugador_disparo", 1100, 400);
  b.run(1);
  EXPECT_EQ(wounded_kind[vida], 150);
  EXPECT_EQ(default_kind[vida], 149);
  EXPECT_EQ(b.count("obj_jugador_disparo"), 0);
}

// The step that takes the part off its path already turns it, so 1 + 10 steps of -4 degrees give
// -44. The position is read after that step because it must hold from there on.
TEST(BossRules, WoundedPartLeavesItsPathAndTurns) {
  BossWorld b(30);
  rt::Entity& a = b.make("obj_boss_06_A", 830, 140);
  b.run(5);
  ASSERT_TRUE(a.on_path);
  a[vida] = 74;
  b.run(1);
  EXPECT_FALSE(a.on_path);
  const double x = a.x, y = a.y;
  b.run(10);
  EXPECT_EQ(a.x, x);
  EXPECT_EQ(a.y, y);
  EXPECT_DOUBLE_EQ(a.image_angle, -44);
}

// The limit is tested on the angle already reached, so the swing overshoots 90 and peaks at 93.
// Here cnt_disparo tells the sense of the swing: 1 on the way down, 0 once it climbs again.
TEST(BossRules, SwingReversesAboveNinety) {
  BossWorld b(95);
  rt::Entity& e = parked(b, "obj_boss_19_A");
  e[vida] = 70;
  double top = 0;
  for (int i = 0; i < 40; ++i) {
    b.run(1);
    top = std::max(top, e.image_angle);
  }
  EXPECT_EQ(top, 93);
  EXPECT_EQ(e[cnt_disparo], 1);
  b.run(70);  // down through -90 and back up
  EXPECT_EQ(e[cnt_disparo], 0);
}

// The life chooses between the whole and the wounded phase, and with it the spin. When reaims is
// false, expected is not read: the shot must keep the direction it was made with.
struct ReaimCase {
  const char* kind;
  double nivel;
  double angle_before_step;  // the part's spin adds its step before the overlap
  double vida;
  double expected;
  bool reaims;
};

// The part turns first and the overlap then uses the new angle, all in one step. For
// obj_boss_04_A, 268 + 2 = 270 and 270 - 180 = 90; for obj_boss_13_A, 25 + 5 = 30 is taken as it
// is.
TEST(BossRules, SpinReaimSetsTheAimedDirection) {
  const ReaimCase cases[] = {
      {"obj_boss_04_A", 20, 268, 150, 90, true},    // 270 - 180
      {"obj_boss_13_A", 65, 25, 150, 30, true},     // its own angle
      {"obj_boss_06_A", 30, 40, 74, 36, true},      // wounded: turns by -4 first
      {"obj_boss_06_A", 30, 40, 150, 0, false},     // above half: no re-aim
      {"obj_boss_130_A", 130, 200, 100, 16, true},  // wounded: 196 - 180
  };
  for (const ReaimCase& c : cases) {
    SCOPED_TRACE(c.kind);
    BossWorld b(c.nivel);
    rt::Entity& e = parked(b, c.kind);
    e[vida] = c.vida;
    e.image_angle = c.angle_before_step;
    rt::Entity& shot = b.make("obj_boss_disparo_toward", 700, 240);  // no craft: heads to -x
    // Read before the step, since the overlap writes over the shot's direction.
    const double own = shot.direction();
    b.run(1);
    EXPECT_DOUBLE_EQ(shot.direction(), c.reaims ? c.expected : own);
  }
}

TEST(BossRules, DeathByRole) {
  struct Case {
    const char* kind;
    const char* partner;  // placed too, or ""
    int drops, boss_explosions;
  };
  const Case cases[] = {
      {"obj_boss_03_A", "obj_boss_03_B", 1, 0},  // first of a twin pair: a drop
      {"obj_boss_03_B", "", 0, 1},               // last of its pair: the level ends
      {"obj_boss_17_B", "obj_boss_17_A", 1, 0},
      {"obj_boss_9_B", "", 0, 1},   // an armoured segment, after five billion shots
      {"obj_boss_12_B", "", 1, 0},  // a mounted part (made by hand here)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // One level serves all the cases, so the outcome follows from the part's role and its partner,
    // not from the level number.
    BossWorld b(15);
    rt::Entity& e = parked(b, c.kind, 700, 100);
    if (*c.partner) parked(b, c.partner, 700, 400);
    // Half a point below zero is enough to die; the life need not reach a whole -1.
    e[vida] = -0.5;
    b.run(1);
    EXPECT_FALSE(e.alive);
    EXPECT_EQ(b.count("obj_explosion_powerups"), c.drops);
    EXPECT_EQ(b.count("obj_boss_explosion"), c.boss_explosions);
    if (*c.partner) {
      EXPECT_EQ(b.count(c.partner), 1);
    }
  }
}

// One main part's death clears the other main part and the three obj_boss_11_B as well, yet leaves
// a single boss explosion. The parts swept away with it make no explosion and no drop of their
// own.
TEST(BossRules, MainPartRemovesWhatItsRowListsWithoutExplosions) {
  {
    BossWorld b(55);
    rt::Entity& a = parked(b, "obj_boss_11_A", 700, 100);
    parked(b, "obj_boss_11_A", 700, 400);
    for (double x : {800.0, 900.0, 1000.0}) parked(b, "obj_boss_11_B", x, 240);
    a[vida] = -1;
    b.run(1);
    EXPECT_EQ(b.count("obj_boss_11_A"), 0);
    EXPECT_EQ(b.count("obj_boss_11_B"), 0);
    EXPECT_EQ(b.count("obj_boss_explosion"), 1);
    EXPECT_EQ(b.count("obj_explosion") + b.count("obj_explosion_powerups"), 0);
  }
  {
    BossWorld b(20);
    rt::Entity& a = parked(b, "obj_boss_04_A");
    rt::Entity* shield = b.w().first(b.w().kind_id("obj_boss_04_A_Escudo"));
    ASSERT_NE(shield, nullptr);
    (*shield)[vida] = 100;  // whole, so that only its main part's death removes it
    a[vida] = -1;
    b.run(1);
    EXPECT_EQ(b.count("obj_boss_04_A_Escudo"), 0);
    EXPECT_EQ(b.count("obj_boss_explosion"), 1);
    EXPECT_EQ(b.count("obj_explosion_powerups"), 0);
  }
}

// The comparison is strict. From 560 at 2 px a frame, x is 600 after 20 frames, which does not
// count, and 602 after 21; the update of frame 22 finds it and starts the path, so start is 560 +
// 2 x 21 = 602.
TEST(BossRules, EntryThresholdStartsThePath) {
  struct Case {
    const char* kind;
    double x;
    double speed;
    double threshold;
  };
  for (const Case c : {Case{"obj_boss_16_A", 560, 2, 600}, Case{"obj_boss_16_B", 640, -2, 600},
                       Case{"obj_boss_10_A", 480, -5, 450}}) {
    SCOPED_TRACE(c.kind);
    BossWorld b(80);
    rt::Entity& e = b.make(c.kind, c.x, 240);
    int frames = 0;
    // The cap of 100 frames ends the loop for a part that does not reach its path; the check of
    // on_path then fails instead of the test hanging.
    while (e[control] == 0 && frames < 100) {
      EXPECT_DOUBLE_EQ(e.hspeed(), c.speed);
      b.run(1);
      ++frames;
    }
    EXPECT_TRUE(e.on_path);
    // The path starts in the update of the first frame that finds x beyond the threshold.
    const double start = c.x + c.speed * (frames - 1);
    // Together these two lines pin one frame: start lies beyond the threshold, and one step
    // earlier x did not. The signs swap for parts that fly towards smaller x.
    EXPECT_TRUE(c.speed > 0 ? start > c.threshold : start < c.threshold);
    EXPECT_TRUE(c.speed > 0 ? start - c.speed <= c.threshold : start - c.speed >= c.threshold);
  }
}

TEST(BossRules, CraftLosesALifeEveryFrameOfContact) {
  BossWorld b(5);
  rt::Entity& craft = b.craft(700, 240);
  rt::Entity& e = parked(b, "obj_boss_02_A");
  b.run(3);
  EXPECT_EQ(craft[jugador::vida], 0);
  EXPECT_TRUE(e.alive);
  EXPECT_EQ(e[vida], 150);
}

// Level and clone are the same in both rounds, so the boss kind alone decides whether the clone is
// destroyed.
TEST(BossRules, WingClonesBurstOnTheFirstBossOnly) {
  for (auto [kind, bursts] : {std::pair{"obj_boss_01_A", true}, {"obj_boss_02_A", false}}) {
    BossWorld b(5);
    parked(b, kind);
    b.make("obj_PowerUps_Clon_der", 700, 240);
    b.run(1);
    EXPECT_EQ(b.count("obj_PowerUps_Clon_der"), bursts ? 0 : 1) << kind;
  }
}

}  // namespace
}  // namespace updraft::testing
