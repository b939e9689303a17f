// Health bars and what boss parts draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "boss_world.h"
#include "bosses/fields.h"
#include "bosses/health_bar.h"
#include "level/pause_button.h"
#include "runtime/camera.h"

namespace updraft::testing {
namespace {

using namespace boss;

// Fill is health over maximum, held between 0 and 1: 75 of 150 gives 0.5, while -3 of 150 gives 0
// and not a negative length. A maximum of 0 must give an empty bar, since dividing 10 by it would
// yield infinity.
TEST(HealthBar, FillsFromTheRightEndOfTheScreen) {
  struct Case {
    double vida, vida_max, fill;
  };
  for (const Case c : {Case{150, 150, 1},
                       {75, 150, 0.5},
                       {0, 150, 0},
                       {-3, 150, 0},
                       {5'000'000'000 - 1, 5'000'000'000, 1},
                       {10, 0, 0}}) {
    const rt::BarCmd bar = health_bar(BarPlace::Main, c.vida, c.vida_max);
    // The tolerance matters for the five-billion case: one point short of full is a fill of
    // 0.9999999998, which is 2e-10 from 1 and so passes as full.
    EXPECT_NEAR(bar.fill, c.fill, 1e-9) << c.vida << "/" << c.vida_max;
  }
  const rt::BarCmd main = health_bar(BarPlace::Main, 1, 1);
  const rt::BarCmd second = health_bar(BarPlace::Second, 1, 1);
  // On the still boss-level camera: below the lives (a row 15 px down, 20 px tall), past the
  // level's number, short of the pause button, thick enough to read, the second under the main.
  const rt::CameraView view(rt::Camera{360, -160, 480, 800, 90});
  struct Rows {
    double top, bottom, left, right;
  };
  // Bars are placed in world coordinates, so both corners go through the camera. Taking the
  // smaller and larger of each pair keeps the limits below true whichever corner lands higher or
  // further left on the screen.
  const auto on_screen = [&](const rt::BarCmd& b) {
    const double ya = view.screen_y(b.x1, b.y1), yb = view.screen_y(b.x2, b.y2);
    const double xa = view.screen_x(b.x1, b.y1), xb = view.screen_x(b.x2, b.y2);
    return Rows{std::min(ya, yb), std::max(ya, yb), std::min(xa, xb), std::max(xa, xb)};
  };
  const Rows m = on_screen(main), s = on_screen(second);
  // The lives are centred 15 px down and 20 px tall, so they end at 15 + 10 = 25; the other 3 px
  // leave room for the plate.
  EXPECT_GE(m.top, 25 + 3) << "clear of the lives, plate included";
  EXPECT_GE(m.bottom - m.top, 10);
  EXPECT_GE(s.bottom - s.top, 6);
  EXPECT_GE(s.top, m.bottom + 2 * 1) << "the rims do not touch";
  for (const Rows& r : {m, s}) {
    EXPECT_GE(r.left, 60);
    // The button takes touches as far left as its centre less its radius, and the bar's plate has
    // to end before that.
    EXPECT_LE(r.right + 3, pause_button::kScreenX - pause_button::kTouchRadius);
    EXPECT_GE(r.right - r.left, 300);
  }
  EXPECT_TRUE(main.from_high) << "filled from its right end";
  EXPECT_EQ(main.low, rt::colour::red);
  EXPECT_EQ(main.high, rt::colour::green);
  EXPECT_EQ(main.back, rt::colour::black);
  EXPECT_TRUE(main.border);
}

// The draw commands of one frame, by type, in order.
std::vector<rt::DrawCmd::Type> drawn(BossWorld& b) {
  std::vector<rt::DrawCmd::Type> out;
  for (const rt::DrawCmd& c : b.w().draw_list().cmds) out.push_back(c.type);
  return out;
}

// Returns copies in drawing order, so a result stays usable after the next run changes the draw
// list.
std::vector<rt::BarCmd> bars(BossWorld& b) {
  std::vector<rt::BarCmd> out;
  const rt::DrawList& list = b.w().draw_list();
  for (const rt::DrawCmd& c : list.cmds) {
    if (c.type == rt::DrawCmd::Type::Bar) out.push_back(list.bar_of(c));
  }
  return out;
}

TEST(BossDrawing, MainAndMountedPartDrawBothBarsWhileBothLive) {
  // The number given to the world is five times the boss's number throughout these tests: 5 for
  // boss 01, 15 for 03, 75 for 15.
  BossWorld b(5);
  rt::Entity& a = b.make("obj_boss_01_A", 1100, 240);
  // The test never makes the mounted part: making A brings B along, and it can be looked up before
  // any frame has run.
  rt::Entity& mounted = *b.w().first(b.w().kind_id("obj_boss_01_B"));
  mounted[vida] = 50;
  b.run(1);
  using T = rt::DrawCmd::Type;
  // The main part: body, its bar, the mounted part's; the mounted part: body, A's bar, its own.
  // Each bar lies on its plate and under its rim.
  EXPECT_EQ(drawn(b),
            (std::vector<T>{T::Sprite, T::Rect, T::Bar, T::Rect, T::Rect, T::Bar, T::Rect,
                            T::Sprite, T::Rect, T::Bar, T::Rect, T::Rect, T::Bar, T::Rect}));
  const std::vector<rt::BarCmd> all = bars(b);
  // The x2 end depends on the bar's place and not on its health, so it tells which of the two bars
  // a command is, even at half fill.
  const double main_x2 = health_bar(BarPlace::Main, 1, 1).x2;
  const double second_x2 = health_bar(BarPlace::Second, 1, 1).x2;
  EXPECT_EQ(all[0].x2, main_x2);
  EXPECT_EQ(all[0].fill, 1);
  EXPECT_EQ(all[1].x2, second_x2);
  EXPECT_EQ(all[1].fill, 0.5);
  // The rider draws its body at the main part's position of this frame.
  EXPECT_EQ(b.w().draw_list().cmds[7].sprite.x, a.x);
  mounted[vida] = -1;
  b.run(2);
  EXPECT_EQ(bars(b).size(), 1u) << "only the main part's own bar once the mounted part is gone";
}

TEST(BossDrawing, BossFifteenShowsOnlyItsBarWithoutTheCraft) {
  using T = rt::DrawCmd::Type;
  BossWorld b(75);
  b.make("obj_boss_15_A", 1100, 240);
  b.run(1);
  EXPECT_EQ(drawn(b), (std::vector<T>{T::Rect, T::Bar, T::Rect}));
  b.craft(400, 240);
  b.run(1);
  const std::vector<T> with_craft = drawn(b);
  // The bar moves from index 1 to index 3 once two sprites come before it, so the list must hold
  // four commands before it is indexed.
  ASSERT_GE(with_craft.size(), 4u);
  EXPECT_EQ(with_craft[0], T::Sprite);
  EXPECT_EQ(with_craft[1], T::Sprite);
  EXPECT_EQ(with_craft[3], T::Bar);
}

TEST(BossDrawing, TwinOfBossThreeLeavesItsBarToTheMainPart) {
  BossWorld b(15);
  rt::Entity& a = b.make("obj_boss_03_A", 1100, 100);
  rt::Entity& twin = b.make("obj_boss_03_B", 1100, 400);
  twin[vida] = 25;
  b.run(1);
  std::vector<rt::BarCmd> shown = bars(b);
  ASSERT_EQ(shown.size(), 2u) << "both drawn by the main part";
  EXPECT_EQ(shown[1].fill, 0.25);
  // This counts on a body being the last command of the frame; anything drawn after it would be
  // checked in its place.
  const rt::DrawCmd& body = b.w().draw_list().cmds.back();
  EXPECT_EQ(body.sprite.angle, 0) << "the body stays upright while the overlay turns";
  a[vida] = -1;
  b.run(2);
  shown = bars(b);
  ASSERT_EQ(shown.size(), 1u) << "alone, the twin part shows its own bar";
  // The survivor's bar keeps the second place and does not move up into the main one.
  EXPECT_EQ(shown[0].x2, health_bar(BarPlace::Second, 1, 1).x2);
}

TEST(BossDrawing, HeadBarLiesOverItsSegmentsBars) {
  BossWorld b(45);
  rt::Entity& head = b.make("obj_boss_9_A", 1100, 240);
  b.make("obj_boss_9_B", 1180, 240);
  // Only the head is hurt, to 100 of its 200, so a fill of 0.5 picks out its bar from the
  // segment's.
  head[vida] = 100;
  b.run(1);
  const std::vector<rt::BarCmd> shown = bars(b);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown.back().fill, 0.5) << "the head's bar is drawn last";
}

TEST(BossDrawing, HitFlashShowsOnBodyAndDecorations) {
  BossWorld b(10);
  b.make("obj_boss_02_A", 1100, 240);
  // The shot starts on top of the boss so that it hits within the single frame run below.
  b.make("obj_jugador_disparo", 1100, 240);
  b.run(1);
  int flashed = 0;
  for (const rt::DrawCmd& c : b.w().draw_list().cmds) {
    // The hit's explosion is a sprite too, with frames of its own, so it is left out of the check.
    if (c.type == rt::DrawCmd::Type::Sprite &&
        c.sprite.sprite != b.w().sprite_id("spr_explosion")) {
      EXPECT_EQ(c.sprite.frame, 1);
      ++flashed;
    }
  }
  // Without this count the loop would also pass on a frame that drew no sprites at all.
  EXPECT_EQ(flashed, 3) << "two propellers and the body; the cannon needs the craft";
}

}  // namespace
}  // namespace updraft::testing
