/*
 * Checks the plane selection screen: which panels the coin total opens, what choosing a plane sets
 * going, and how the developer keys change the total. Open and locked panels are told apart by
 * what was drawn in the last frame. A choice sets avion at once, and an explosion runs before the
 * overlay takes over the scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/screen_session.h"

namespace updraft {
namespace {

using testing::at_scene;
using testing::Screen;

// Kept in the order in which the panels open, as the threshold test expects the first N to be open
// and the rest locked. The upgrade list below follows the same rule.
const char* const kPlanes[] = {
    "obj_seleccion_avion_01", "obj_seleccion_avion_02", "obj_seleccion_avion_03",
    "obj_seleccion_avion_04", "obj_seleccion_avion_05", "obj_seleccion_avion_06",
    "obj_seleccion_avion_07", "obj_seleccion_avion_08", "obj_seleccion_avion_09",
    "obj_seleccion_avion_10", "obj_seleccion_avion_11", "obj_seleccion_avion_12"};
const char* const kUpgrades[] = {"obj_seleccion_avion_vida_01", "obj_seleccion_avion_vida_02",
                                 "obj_seleccion_avion_vida_03", "obj_seleccion_avion_velocidad_01"};

// How a panel looks in the last frame: open plane panels draw their panel once at frame 1,
// locked ones three times at frame 0; upgrade displays draw theirs once when reached.
bool looks_open(Screen& s, const std::string& kind, const char* sprite) {
  const rt::Entity* e = s.first(kind);
  int frame0 = 0, frame1 = 0;
  for (const auto& c : s.sprites(sprite)) {
    // Panels share a sprite, so a draw is matched to its panel by position. A locked panel counts
    // three draws at frame 0 and fails both conditions below; a panel that was not drawn fails
    // them too.
    if (c.x != e->x || c.y != e->y) continue;
    (c.frame == 1 ? frame1 : frame0)++;
  }
  return frame1 == 1 || (frame0 == 1 && frame1 == 0);
}

struct Coins {
  double monedas;
  int open_planes;    // planes 1 to N are open
  int open_upgrades;  // the first N upgrade displays are reached
};

class Thresholds : public ::testing::TestWithParam<Coins> {};

TEST_P(Thresholds, APanelOpensWhenTheCoinTotalReachesItsThreshold) {
  const Coins& c = GetParam();
  Screen s(at_scene("room_seleccion_avion", {{"monedas", c.monedas}}));
  s.frame();
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(looks_open(s, kPlanes[i], "spr_seleccion_avion"), i < c.open_planes) << kPlanes[i];
  }
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(looks_open(s, kUpgrades[i], "spr_seleccion_avion_mejora"), i < c.open_upgrades)
        << kUpgrades[i];
  }
}

// Values on both sides of a threshold pin it down: 199 coins open one plane and 200 open two, 2999
// reach three upgrades and 3000 all four. The first plane is open even with a total of -1.
INSTANTIATE_TEST_SUITE_P(, Thresholds,
                         ::testing::Values(Coins{0, 1, 0}, Coins{-1, 1, 0}, Coins{199, 1, 0},
                                           Coins{200, 2, 0}, Coins{600, 3, 1}, Coins{1399, 6, 1},
                                           Coins{2999, 12, 3}, Coins{3000, 12, 4}));

// The threshold is expected once, 30 px below the panel's own position. A locked panel keeps its
// full alpha of 1 when pressed, and avion stays at 1.
TEST(PlaneSelect, ALockedPanelShowsItsThresholdUnderThreeCoinsAndIgnoresTouches) {
  Screen s(at_scene("room_seleccion_avion", {{"monedas", 0}}));
  s.frame();
  const auto threshold = s.texts("200");
  ASSERT_EQ(threshold.size(), 1u);
  const rt::Entity* two = s.first("obj_seleccion_avion_02");
  EXPECT_EQ(threshold[0].x, two->x);
  EXPECT_EQ(threshold[0].y, two->y + 30);
  s.press(two->x, two->y);
  EXPECT_EQ(s.first("obj_seleccion_avion_02")->alpha, 1);
  s.release();
  EXPECT_EQ(s.count("obj_explosion_elegir_avion"), 0);
  EXPECT_EQ(s.state().avion, 1);
}

TEST(PlaneSelect, ChoosingAPlaneReportsItThenFreezesTheSceneUnderTheOverlay) {
  Screen s(at_scene("room_seleccion_avion", {{"monedas", 450}, {"avion", 1}}));
  s.frame();
  const rt::Entity* three = s.first("obj_seleccion_avion_03");
  s.press(three->x, three->y);
  EXPECT_EQ(s.first("obj_seleccion_avion_03")->alpha, 0.5);
  s.release();
  EXPECT_EQ(s.state().avion, 3);
  EXPECT_EQ(s.events(), std::vector<std::string>{"obj_seleccion_avion_03"});
  EXPECT_EQ(s.first("obj_seleccion_avion_03"), nullptr);
  ASSERT_EQ(s.count("obj_explosion_elegir_avion"), 1);
  EXPECT_NEAR(s.first("obj_explosion_elegir_avion")->xscale, 2.0 / 3.0, 1e-12);
  s.frames(15);
  // Everything is out of play; the overlay alone is live, then its keys make a new clock.
  EXPECT_EQ(s.world().live_count(), 1u);
  EXPECT_EQ(s.count("obj_tocar_para_empezar"), 1);
  s.frame();
  EXPECT_EQ(s.world().live_count(), 2u);
  EXPECT_EQ(s.count("obj_tiempo"), 1);
  // Choosing costs nothing: the coin total is a threshold to reach, not a price to pay.
  EXPECT_EQ(s.state().monedas, 450);
}

// The second tap comes while the first explosion is still running, so two exist at once. Both must
// be gone after 20 more frames, leaving a single overlay and the later plane in avion.
TEST(PlaneSelect, ASecondChoiceDuringTheExplosionWinsAndOneOverlayFollows) {
  Screen s(at_scene("room_seleccion_avion", {{"monedas", 450}}));
  s.frame();
  const rt::Entity* two = s.first("obj_seleccion_avion_02");
  s.tap(two->x, two->y);
  s.frames(3);
  const rt::Entity* three = s.first("obj_seleccion_avion_03");
  s.tap(three->x, three->y);
  EXPECT_EQ(s.count("obj_explosion_elegir_avion"), 2);
  s.frames(20);
  EXPECT_EQ(s.state().avion, 3);
  EXPECT_EQ(s.count("obj_tocar_para_empezar"), 1);
  EXPECT_EQ(s.count("obj_explosion_elegir_avion"), 0);
}

// The dimming ends with the release, and the scene log still holds its first entry alone, so the
// touch led nowhere.
TEST(PlaneSelect, TheUnderConstructionPanelOnlyDims) {
  Screen s(at_scene("room_seleccion_avion"));
  s.frame();
  const rt::Entity* obras = s.first("obj_seleccion_avion_obras");
  EXPECT_EQ(obras->frame, 10);
  s.press(obras->x, obras->y);
  EXPECT_EQ(s.first("obj_seleccion_avion_obras")->alpha, 0.5);
  s.release();
  EXPECT_EQ(s.first("obj_seleccion_avion_obras")->alpha, 1);
  EXPECT_EQ(s.world().scene_log().size(), 1u);
}

// The index moves by 0.5 a frame: from 10 up to 19 in 18 frames, down to 0 in another 38, then up
// again. Halves are exact in floating point, so the values can be compared without a tolerance.
TEST(PlaneSelect, TheDrawnPlaneRocksBetweenItsBanks) {
  Screen s(at_scene("room_seleccion_avion"));
  const int img_ind = 4;  // the panel's field
  s.frames(18);           // 10 + 18 * 0.5 = 19, where it turns
  EXPECT_EQ((*s.first("obj_seleccion_avion_01"))[img_ind], 19);
  s.frames(38);
  EXPECT_EQ((*s.first("obj_seleccion_avion_01"))[img_ind], 0);
  s.frame();
  EXPECT_EQ((*s.first("obj_seleccion_avion_01"))[img_ind], 0.5);
}

struct CoinKey {
  rt::Key key;
  double after;
};

class CoinKeys : public ::testing::TestWithParam<CoinKey> {};

// These keys act when pressed, unlike the level screen's, which act on release, and here F1 lowers
// the value and F2 raises it. Starting from 0, F1 and F3 show that the total may go negative. The
// second scene log entry is the rebuilt screen.
TEST_P(CoinKeys, ChangeTheCoinTotalAndRebuildTheScreen) {
  Screen s(at_scene("room_seleccion_avion", {{"monedas", 0}}));
  s.frame();
  s.key_pressed(GetParam().key);
  EXPECT_EQ(s.state().monedas, GetParam().after);
  EXPECT_EQ(s.world().scene_log().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(, CoinKeys,
                         ::testing::Values(CoinKey{rt::Key::F1, -1}, CoinKey{rt::Key::F2, 1},
                                           CoinKey{rt::Key::F3, -100}, CoinKey{rt::Key::F4, 100}));

}  // namespace
}  // namespace updraft
