// Every boss level played through the whole game, headless: it runs, and its boss can be beaten.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/headless.h"
#include "bosses/boss.h"
#include "bosses/fields.h"
#include "common/kind_ref.h"
#include "runtime/collision.h"

namespace updraft {
namespace {

struct BossLevel {
  int nivel;
  std::string scene;
  std::string level_file;  // boss 105 has no scene of its own: it plays from a layout file
};

std::vector<BossLevel> boss_levels() {
  std::vector<BossLevel> out;
  auto add = [&](int n) {
    char name[32];
    std::snprintf(name, sizeof name, "room_nivel_%03d", n);
    out.push_back({n, name, ""});
  };
  for (int n = 5; n <= 100; n += 5) add(n);
  out.push_back({105, "", std::string(UPDRAFT_FIXTURE_DIR) + "/bosses/room_nivel_105.scene"});
  for (int n = 110; n <= 130; n += 5) add(n);
  return out;
}

HeadlessConfig config_for(const BossLevel& level) {
  HeadlessConfig cfg;
  cfg.game.first_scene = level.scene;
  cfg.game.level_file = level.level_file;
  cfg.sets = {{"nivel", level.nivel}};
  return cfg;
}

constexpr int kMinute = 60 * 60;

// The finger on the screen where the craft's shots climb through scene row y, 200 px above the
// screen's bottom edge.
rt::Input finger_at_row(double y) {
  rt::Input in;
  in.held = true;
  in.screen_x = std::clamp(y, 20.0, 460.0);
  in.screen_y = 600;
  return in;
}

bool is_target(const PartRow& p) {
  return p.role != Role::Armoured && p.role != Role::Shield;
}

// Every live boss part, with its row.
template <class Fn>
void for_each_part(rt::World& w, Fn&& fn) {
  for (const BossKind& k : boss_kinds(UPDRAFT_DEFAULT_ASSET_DIR).all()) {
    w.for_each(k.self.id(w), [&](rt::Entity& e) { fn(e, *k.part); });
  }
}

class BossLevels : public ::testing::TestWithParam<BossLevel> {};

TEST_P(BossLevels, RunsAMinuteWithTheCraftShieldedAndFiring) {
  HeadlessSession s(config_for(GetParam()));
  int parts_seen = 0;
  for (int f = 0; f < kMinute; ++f) {
    s.state().escudo = 1;
    s.step(finger_at_row(240));
    if (f == 0) for_each_part(s.world(), [&](rt::Entity&, const PartRow&) { ++parts_seen; });
  }
  EXPECT_GT(parts_seen, 0) << "the scene places its boss";
  const std::string& scene = s.world().scene_name();
  EXPECT_TRUE(scene == s.world().scene_log().front().scene || scene == "room_nivel_completado")
      << scene;
  if (scene != "room_nivel_completado") {
    EXPECT_NE(the_craft(s.world()), nullptr);
  }
}

TEST_P(BossLevels, BossCanBeBeatenAndTheLevelCompletes) {
  HeadlessSession s(config_for(GetParam()));
  s.state().escudo = 1;
  s.step(finger_at_row(240));
  // Worn down so that a few shots finish each part; a shield is taken off (only the skill object
  // wears it) and armoured segments keep their armour.
  for_each_part(s.world(), [](rt::Entity& e, const PartRow& p) {
    if (p.role == Role::Shield) e[boss::vida] = -1;
    if (is_target(p)) e[boss::vida] = 0.5;
  });
  bool boss_exploded = false;
  const rt::KindId boss_explosion = s.world().kind_id("obj_boss_explosion");
  for (int f = 0; f < kMinute && s.world().scene_name() != "room_nivel_completado"; ++f) {
    double aim = 240;
    bool aimed = false;
    for_each_part(s.world(), [&](rt::Entity& e, const PartRow& p) {
      if (!aimed && is_target(p) && e.x > 420 && e.x < 950) {
        aim = e.y;
        aimed = true;
      }
    });
    s.state().escudo = 1;
    s.step(finger_at_row(aim));
    boss_exploded = boss_exploded || s.world().exists(boss_explosion);
  }
  EXPECT_EQ(s.world().scene_name(), "room_nivel_completado");
  EXPECT_TRUE(boss_exploded);
  for (const rt::SceneChange& c : s.world().scene_log()) {
    EXPECT_NE(c.scene, "room_nivel_NO_completado");
  }
}

// After flying in, each main and twin part keeps within the shots' reach (below the line where
// they vanish, across the band) and above the craft's start, so the fight stays fair to dodge.
TEST_P(BossLevels, PartsStayWithinReachMostOfTheTime) {
  HeadlessSession s(config_for(GetParam()));
  int in_reach = 0, samples = 0;
  for (int f = 0; f < kMinute && s.world().scene_name() != "room_nivel_completado"; ++f) {
    s.state().escudo = 1;
    s.step(rt::Input{});
    if (f < 200) continue;  // still flying in
    for_each_part(s.world(), [&](rt::Entity& e, const PartRow& p) {
      if (p.role != Role::Main && p.role != Role::Twin) return;
      ++samples;
      if (e.x > 440 && e.x < 960 && e.y > 0 && e.y < 480) ++in_reach;
    });
  }
  ASSERT_GT(samples, 0);
  EXPECT_GE(static_cast<double>(in_reach) / samples, 0.9);
}

// The main and twin parts show whole on the screen (x from L - 160 to L + 640, y across the band)
// most of the time once they have flown in, and two parts of one boss never lie over each other.
TEST_P(BossLevels, PartsAreFramedOnTheScreenApart) {
  HeadlessSession s(config_for(GetParam()));
  int whole = 0, samples = 0, overlapping = 0;
  for (int f = 0; f < kMinute && s.world().scene_name() != "room_nivel_completado"; ++f) {
    s.state().escudo = 1;
    s.step(rt::Input{});
    if (f < 300) continue;  // still flying in
    std::vector<rt::Shape> boxes;
    for_each_part(s.world(), [&](rt::Entity& e, const PartRow& p) {
      if (p.role != Role::Main && p.role != Role::Twin) return;
      const rt::Shape b = rt::shape_of(e, s.world().sprites());
      ++samples;
      if (b.min_x >= 200 && b.max_x <= 1000 && b.min_y >= 0 && b.max_y <= 480) ++whole;
      for (const rt::Shape& o : boxes) {
        if (b.min_x < o.max_x && o.min_x < b.max_x && b.min_y < o.max_y && o.min_y < b.max_y) {
          ++overlapping;
        }
      }
      boxes.push_back(b);
    });
  }
  ASSERT_GT(samples, 0);
  EXPECT_GE(static_cast<double>(whole) / samples, 0.8);
  EXPECT_EQ(overlapping, 0);
}

INSTANTIATE_TEST_SUITE_P(All, BossLevels, ::testing::ValuesIn(boss_levels()),
                         [](const ::testing::TestParamInfo<BossLevel>& info) {
                           return "nivel_" + std::to_string(info.param.nivel);
                         });

}  // namespace
}  // namespace updraft
