// Which atlases the hosts ask for: each screen's own, and those of the screens that can follow,
// against the real game and its sprite manifest.
#include "app/atlas_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/headless.h"
#include "app/input_script.h"
#include "level/scenes.h"

namespace updraft {
namespace {

using Atlases = std::set<std::string>;

Atlases as_set(const std::vector<std::string>& v) {
  return {v.begin(), v.end()};
}

HeadlessConfig config(double nivel, double avion) {
  HeadlessConfig cfg;
  cfg.sets = {{"nivel", nivel}, {"avion", avion}};
  return cfg;
}

// The menus' shared backdrop, and the first screen's own, which every screen holds but for the
// language button's sheet, since the back key opens the menu from anywhere.
const Atlases kBackdrop = {"atlas_backdrop.png", "atlas_clouds.png"};
const Atlases kMenu = {"atlas_backdrop.png", "atlas_clouds.png", "atlas_menu.png",
                       "atlas_languages.png"};
const Atlases kMenuAhead = {"atlas_backdrop.png", "atlas_clouds.png", "atlas_menu.png"};
const Atlases kRosterCrafts = {"atlas_craft_01.png", "atlas_craft_02.png", "atlas_craft_03.png",
                               "atlas_craft_04.png", "atlas_craft_05.png", "atlas_craft_06.png",
                               "atlas_craft_07.png", "atlas_craft_08.png", "atlas_craft_09.png",
                               "atlas_craft_10.png", "atlas_craft_11.png", "atlas_craft_12.png"};

Atlases joined(std::initializer_list<Atlases> parts) {
  Atlases out;
  for (const Atlases& p : parts) out.insert(p.begin(), p.end());
  return out;
}

TEST(AtlasOrder, EachScreenDrawsFromItsOwnAtlasesAndHoldsThoseOfTheScreensItOpens) {
  struct Case {
    const char* what;
    std::string scene;
    double nivel, avion;
    Atlases own, held;
  };
  const Atlases level_1 = {"atlas_land_farm.png", "atlas_menu.png", "atlas_level.png",
                           "atlas_craft_01.png"};
  const Atlases level_40 = {"atlas_land_coast.png", "atlas_menu.png",    "atlas_level.png",
                            "atlas_craft_07.png",   "atlas_boss_08.png", "atlas_boss.png"};
  const Atlases level_126 = {"atlas_land_volcano.png", "atlas_menu.png", "atlas_level.png",
                             "atlas_craft_12.png"};
  const Atlases level_select = joined({kBackdrop, {"atlas_menu.png", "atlas_level_select.png"}});
  // Not the level's atlas: the skill icons are drawn from plane select's own.
  const Atlases plane_select =
      joined({kBackdrop, {"atlas_menu.png", "atlas_plane_select.png"}, kRosterCrafts});
  const Atlases results = joined({kBackdrop, {"atlas_menu.png", "atlas_results.png"}});
  const std::vector<Case> cases = {
      {"the first screen", "room_menu", 1, 1, kMenu, joined({kMenu, level_select})},
      {"level select", "room_seleccion_nivel", 40, 7, level_select,
       joined({level_select, plane_select, kMenuAhead})},
      // The level waits until a plane is chosen and the screen frozen (see below).
      {"plane select, headed for boss level 40 in plane 7", "room_seleccion_avion", 40, 7,
       plane_select, joined({plane_select, kMenuAhead})},
      {"level 1, plane 1", level_scene_name(1), 1, 1, level_1,
       joined({level_1, results, kMenuAhead})},
      {"boss level 40, plane 7", level_scene_name(40), 40, 7, level_40,
       joined({level_40, results, kMenuAhead})},
      {"course 126, plane 12", level_scene_name(126), 126, 12, level_126,
       joined({level_126, results, kMenuAhead})},
      {"the results of boss level 5", "room_nivel_completado", 5, 3, results,
       joined({results, plane_select, kMenuAhead})},
      {"a scene that does not exist", "room_nowhere", 1, 1, {}, joined({results, kMenuAhead})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessSession s(config(c.nivel, c.avion));
    const std::vector<std::string> held = atlases_to_hold(s.game(), c.scene);
    EXPECT_EQ(as_set(atlases_of_scene(s.game(), c.scene)), c.own);
    EXPECT_EQ(as_set(held), c.held);
    // The screen's own come first, to be decoded before the rest.
    ASSERT_GE(held.size(), c.own.size());
    EXPECT_EQ(as_set({held.begin(), held.begin() + static_cast<long>(c.own.size())}), c.own);
  }
}

// Every sprite a screen draws lies in the atlases asked for it, so that none is decoded on the
// frame that first shows it: through the menus into level 1, and through boss levels.
TEST(AtlasOrder, WhatAScreenDrawsLiesInItsOwnAtlases) {
  struct Run {
    std::string scene;
    double nivel, avion;
    uint64_t frames;
    const char* script;
  };
  const std::vector<Run> runs = {
      {"room_menu", 1, 1, 400, "/screens/first_play.input"},
      {level_scene_name(15), 15, 4, 1500, nullptr},    // twin bosses
      {level_scene_name(110), 110, 9, 1500, nullptr},  // lightning on a boss level
  };
  for (const Run& r : runs) {
    SCOPED_TRACE(r.scene);
    HeadlessConfig cfg = config(r.nivel, r.avion);
    cfg.game.first_scene = r.scene;
    HeadlessSession s(cfg);
    InputScript script;
    if (r.script) script = InputScript::load(std::string(UPDRAFT_FIXTURE_DIR) + r.script);
    std::string scene;
    std::set<std::string> checked;
    for (uint64_t f = 1; f <= r.frames; ++f) {
      s.run(f, &script);
      // The frame that changes screens still draws the one it leaves.
      if (s.world().scene_name() != scene) {
        scene = s.world().scene_name();
        continue;
      }
      const Atlases own = as_set(atlases_of_scene(s.game(), scene));
      const auto& sprites = s.game().sprites();
      auto check = [&](rt::SpriteId id) {
        const std::string& atlas = sprites.info(id).atlas;
        if (!own.count(atlas) && checked.insert(sprites.info(id).name).second) {
          ADD_FAILURE() << scene << " draws " << sprites.info(id).name << " from " << atlas;
        }
      };
      for (const auto& bg : s.world().draw_list().backgrounds) {
        if (bg.visible && !bg.image.empty()) check(sprites.find(bg.image));
      }
      for (const auto& cmd : s.world().draw_list().cmds) {
        if (cmd.type == rt::DrawCmd::Type::Sprite) check(cmd.sprite.sprite);
      }
    }
  }
}

// Through the menus into level 1: the host is asked again on each new screen and on each new
// choice of level or plane, and told to free the rest only once the new screen has run a frame;
// when plane select freezes under the tap-to-start overlay, to free what it drew at once and to
// hold the level in its place.
TEST(AtlasOrder, TheHostIsAskedOnEachChangeAndFreesOneFrameIntoANewScreen) {
  HeadlessSession s(config(40, 7));  // the taps choose level 1 and plane 1
  const InputScript script =
      InputScript::load(std::string(UPDRAFT_FIXTURE_DIR) + "/screens/first_play.input");
  AtlasHold hold;
  struct Asked {
    uint64_t frame;
    std::string scene;
    bool free_others;
  };
  std::vector<Asked> asked;
  Atlases held_in_level, held_under_overlay;
  for (uint64_t f = 1; f <= 140; ++f) {
    s.run(f, &script);
    if (std::optional<AtlasHold::Ask> ask = hold.update(s.game())) {
      asked.push_back({f, s.world().scene_name(), ask->free_others});
      if (ask->free_others && s.world().scene_name() == level_scene_name(1)) {
        held_in_level = as_set(ask->hold);
      }
      // The last ask on plane select, which the list below shows is the one as it freezes.
      if (s.world().scene_name() == "room_seleccion_avion") held_under_overlay = as_set(ask->hold);
    }
  }
  const std::vector<Asked> expected = {
      {1, "room_menu", false},
      {71, "room_seleccion_nivel", false},
      {72, "room_seleccion_nivel", true},
      {81, "room_seleccion_nivel", false},  // level 1 chosen
      {92, "room_seleccion_avion", false},
      {93, "room_seleccion_avion", true},
      {101, "room_seleccion_avion", false},  // plane 1 chosen
      {116, "room_seleccion_avion", true},   // frozen under the overlay
      {131, level_scene_name(1), false},
      {132, level_scene_name(1), true},
  };
  ASSERT_EQ(asked.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(asked[i].frame, expected[i].frame) << i;
    EXPECT_EQ(asked[i].scene, expected[i].scene) << i;
    EXPECT_EQ(asked[i].free_others, expected[i].free_others) << i;
  }
  EXPECT_EQ(held_under_overlay,
            joined({kMenuAhead, {"atlas_level.png", "atlas_land_farm.png", "atlas_craft_01.png"}}));
  EXPECT_FALSE(held_in_level.count("atlas_plane_select.png"));
  EXPECT_FALSE(held_in_level.count("atlas_craft_02.png"));
  EXPECT_TRUE(held_in_level.count("atlas_craft_01.png"));
}

}  // namespace
}  // namespace updraft
