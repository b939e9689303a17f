// What the screen tells in a level, read from the frame's draw list: the feedback of a hit that
// costs a life (and what reduce flashing leaves of it), the level's number and the progress line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "level/hit_feedback.h"
#include "level/level_hud.h"
#include "level/level_run.h"
#include "state/text.h"

namespace updraft::testing {
namespace {

constexpr uint32_t kHitRed = 0xff3030;
constexpr uint32_t kProgressGold = 0xffd84a;

// The lives left show in a row 15 px below the top edge; a heart below it is the lost one.
constexpr double kLivesRowBottom = 30;

// What one frame drew, on the screen.
struct Drawn {
  struct Place {
    double x, y;
  };
  std::vector<Place> hearts;
  double craft_alpha = -1;  // of the craft's own drawing
  int red_rects = 0;
  std::vector<rt::RectCmd> rects;
  rt::Jolt jolt;

  explicit Drawn(LevelRun& run) {
    rt::World& w = run.world();
    const rt::DrawList& list = w.draw_list();
    const rt::SpriteId heart = w.sprite_id("spr_PowerUps_14_VIDA");
    for (const rt::DrawCmd& cmd : list.cmds) {
      if (cmd.type == rt::DrawCmd::Type::Sprite) {
        const rt::SpriteCmd& s = cmd.sprite;
        const auto [sx, sy] = w.screen_at(s.x, s.y);
        if (s.sprite == heart && sy > kLivesRowBottom) hearts.push_back({sx, sy});
        if (s.sprite == run.craft().sprite) craft_alpha = s.alpha;
      } else if (cmd.type == rt::DrawCmd::Type::Rect) {
        rects.push_back(list.rect_of(cmd));
        if (rects.back().colour == kHitRed) ++red_rects;
      }
    }
    jolt = list.jolt;
  }
};

struct HitCase {
  const char* name;
  const char* layout;
  bool reduce_flashing;
  bool hit;
};

class HitFeedbackShows : public ::testing::TestWithParam<HitCase> {};

// A rock where the craft stands after frame 1's motion costs one of its two lives in frame 1.
TEST_P(HitFeedbackShows, FlashPulseJoltAndTheLostHeartByTheCraft) {
  const HitCase& c = GetParam();
  LevelRun run(c.layout, {{"monedas", 600}});
  run.state().reduce_flashing = c.reduce_flashing ? 1 : 0;
  run.step();
  ASSERT_EQ(run.vida(), c.hit ? 0 : 1);
  const Drawn d(run);
  const bool flashing = c.hit && !c.reduce_flashing;
  EXPECT_EQ(d.craft_alpha < 0.5, flashing) << "the craft blinks";
  EXPECT_EQ(d.red_rects, flashing ? 12 : 0) << "three bands along each of the four edges";
  EXPECT_EQ(d.jolt.x != 0 || d.jolt.y != 0, flashing);
  // The lost heart shows just above the craft on the screen, whatever the setting.
  ASSERT_EQ(d.hearts.size(), c.hit ? 1u : 0u);
  if (c.hit) {
    const auto [cx, cy] = run.world().screen_at(run.craft().x, run.craft().y);
    EXPECT_NEAR(d.hearts[0].x, cx, 1e-6);
    EXPECT_GT(cy - d.hearts[0].y, 20);
    EXPECT_LT(cy - d.hearts[0].y, 60);
  }
  // The jolt moves only the drawing: the camera play reads is where the course put it.
  EXPECT_EQ(run.world().camera().L, 364);
  EXPECT_EQ(run.world().camera().T, -160);
  // All of it is over before a second has passed.
  run.frames(HitFeedback::kHeartFrames);
  const Drawn later(run);
  EXPECT_TRUE(later.hearts.empty());
  EXPECT_EQ(later.craft_alpha, 1);
  EXPECT_EQ(later.red_rects, 0);
  EXPECT_EQ(later.jolt.x, 0);
}

INSTANTIATE_TEST_SUITE_P(, HitFeedbackShows,
                         ::testing::Values(HitCase{"no_hit", "", false, false},
                                           HitCase{"hit", "place obj_roca 404 240\n", false, true},
                                           HitCase{"hit_reduce_flashing",
                                                   "place obj_roca 404 240\n", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every frame of contact costs a life, and every one shows anew: the pulse starts again.
TEST(HitFeedback, EachLifeLostStartsItAgain) {
  LevelRun run("place obj_roca_360 404 240\n", {{"monedas", 2200}});
  double strongest = 0;
  for (int i = 0; i < 3; ++i) {
    run.step();
    const Drawn d(run);
    ASSERT_EQ(d.hearts.size(), 1u) << "frame " << i;
    strongest = 0;
    for (const rt::RectCmd& r : d.rects) {
      if (r.colour == kHitRed) strongest = std::max(strongest, r.alpha);
    }
    EXPECT_NEAR(strongest, 0.6, 1e-9) << "frame " << i;
  }
}

// Drawn or not, a flight with hits ends in the same state: the feedback keeps out of play.
TEST(HitFeedback, LeavesTheStateHashAlone) {
  const auto fly = [](bool drawn) {
    LevelRun run("place obj_roca 404 240\nplace obj_roca 700 240\n", {{"monedas", 1400}});
    run.world().set_drawing(drawn);
    run.frames(90);
    EXPECT_EQ(run.vida(), 0);
    return run.world().state_hash();
  };
  EXPECT_EQ(fly(true), fly(false));
}

TEST(CourseProgress, RunsFromTheStartToTheFinish) {
  struct Case {
    double left, finish, share;
  } cases[] = {
      {360, 2400, 0}, {1360, 2400, 0.5}, {2360, 2400, 1}, {9000, 2400, 1},
      {200, 2400, 0}, {360, 400, 1},     {360, 100, 1},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(course_progress(c.left, c.finish), c.share) << c.left << " " << c.finish;
  }
}

struct HudCase {
  const char* name;
  double nivel;
  const char* layout;
  int frames;
  double fill_width;  // px of the progress line filled; < 0 for no line
};

class LevelHud : public ::testing::TestWithParam<HudCase> {};

TEST_P(LevelHud, ShowsTheLevelNumberAndTheProgressLine) {
  const HudCase& c = GetParam();
  LevelRun run(c.layout, {}, c.nivel);
  run.frames(c.frames);
  rt::World& w = run.world();
  const rt::DrawList& list = w.draw_list();
  // The caption and the number, white over their shadows, in the top-left corner.
  std::vector<std::pair<std::string, std::pair<double, double>>> white;
  for (const rt::DrawCmd& cmd : list.cmds) {
    if (cmd.type != rt::DrawCmd::Type::Text) continue;
    const rt::TextCmd& t = list.text_of(cmd);
    if (t.colour != rt::colour::white) continue;
    const auto at = w.screen_at(t.x, t.y);
    if (at.first < 60 && at.second < 60) {
      white.push_back({t.text, at});
      EXPECT_EQ(t.angle + w.draw_list().camera.angle, 0) << t.text << " stands upright";
    }
  }
  ASSERT_EQ(white.size(), 2u);
  EXPECT_EQ(white[0].first, "Level");
  EXPECT_EQ(white[1].first, whole_text(c.nivel));
  EXPECT_GT(white[1].second.second, white[0].second.second) << "the number under its caption";
  // The line: its fill runs from the screen's left edge along the top edge.
  std::vector<rt::RectCmd> fills;
  for (const rt::DrawCmd& cmd : list.cmds) {
    if (cmd.type == rt::DrawCmd::Type::Rect && list.rect_of(cmd).colour == kProgressGold)
      fills.push_back(list.rect_of(cmd));
  }
  if (c.fill_width < 0) {
    EXPECT_TRUE(fills.empty()) << "a boss level's bars are its progress";
    return;
  }
  ASSERT_EQ(fills.size(), 1u);
  const auto a = w.screen_at(fills[0].x1, fills[0].y1), b = w.screen_at(fills[0].x2, fills[0].y2);
  EXPECT_NEAR(std::min(a.first, b.first), 0, 1e-9);
  EXPECT_NEAR(std::fabs(b.first - a.first), c.fill_width, 1e-9);
  EXPECT_LE(std::max(a.second, b.second), 6) << "along the top edge, out of the finger's way";
}

INSTANTIATE_TEST_SUITE_P(
    , LevelHud,
    ::testing::Values(
        // After 100 frames the camera has come 400 px of the 2000 to the finish: a fifth.
        HudCase{"course", 12, "place obj_meta 2400 240\n", 100, 480 * 0.2},
        // Without a marker the finish is 100 px before the scene's end (6000).
        HudCase{"course_without_marker", 3, "", 55, 480 * 220.0 / 5500},
        HudCase{"boss", 5, "", 10, -1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace updraft::testing
