// The keys' and pads' focus on the screens: the screens walked from the menu to a level by the
// keys alone, the focus moving by heading among the choices that are open, the level field
// scrolling to the focused tile, and a touch hiding the focus again.
#include "screens/focus.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/input_script.h"
#include "screens/level_select.h"
#include "screens/screen_session.h"
#include "state/context.h"
#include "state/temp_dir.h"

namespace updraft {
namespace {

using testing::at_scene;
using testing::Screen;

// The kinds of `names` whose entity shows the focused (dimmed) look.
std::string dimmed(Screen& s, const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) {
    const rt::Entity* e = s.first(n);
    if (e && e->alpha == 0.5) out += (out.empty() ? "" : " ") + n;
  }
  return out;
}

TEST(KeysFocus, TheKeysAloneWalkFromTheMenuIntoTheFirstLevel) {
  testing::TempDir dir;
  HeadlessConfig cfg;
  cfg.data_dir = dir.path();
  HeadlessSession s(cfg);
  const InputScript script =
      InputScript::load(std::string(UPDRAFT_FIXTURE_DIR) + "/screens/keys_play.input");
  s.run(140, &script);
  std::vector<std::pair<uint64_t, std::string>> scenes;
  for (const auto& c : s.world().scene_log()) scenes.emplace_back(c.frame, c.scene);
  EXPECT_EQ(scenes, (std::vector<std::pair<uint64_t, std::string>>{{0, "room_menu"},
                                                                   {70, "room_seleccion_nivel"},
                                                                   {91, "room_seleccion_avion"},
                                                                   {130, "room_nivel_001"}}));
  EXPECT_EQ(s.state().nivel, 1);
  EXPECT_EQ(s.state().avion, 1);
}

TEST(KeysFocus, MovesByHeadingAmongTheMenusButtonsAndPressesWithEnter) {
  const std::vector<std::string> buttons = {"obj_boton_menu_play",  "obj_boton_valorar",
                                            "obj_boton_more_games", "obj_boton_idiomas",
                                            "obj_boton_musica",     "obj_boton_ajustes"};
  Screen s(at_scene("room_menu"));
  s.frames(61);  // armed
  EXPECT_EQ(dimmed(s, buttons), "");
  struct Step {
    rt::Key key;
    const char* focused;
  } steps[] = {
      {rt::Key::S, "obj_boton_menu_play"},   // the first key only shows the focus
      {rt::Key::S, "obj_boton_more_games"},  // of two as near, the first placed
      {rt::Key::D, "obj_boton_idiomas"},
      {rt::Key::PadRight, "obj_boton_musica"},
      {rt::Key::Right, "obj_boton_musica"},  // nothing further that way
      {rt::Key::Up, "obj_boton_musica"},     // the up arrow is a language key, not a heading
      {rt::Key::W, "obj_boton_ajustes"},
      {rt::Key::A, "obj_boton_menu_play"},
      {rt::Key::PadDown, "obj_boton_more_games"},
      {rt::Key::A, "obj_boton_valorar"},
      {rt::Key::PadRight, "obj_boton_more_games"},
      {rt::Key::D, "obj_boton_idiomas"},
      {rt::Key::D, "obj_boton_musica"},
  };
  for (const Step& step : steps) {
    s.key_pressed(step.key);
    EXPECT_EQ(dimmed(s, buttons), step.focused) << rt::key_name(step.key);
  }
  ASSERT_EQ(s.state().musica, 1);
  s.key_pressed(rt::Key::Enter);
  EXPECT_EQ(s.state().musica, 0);
  s.key_pressed(rt::Key::PadA);
  EXPECT_EQ(s.state().musica, 1);
  // A touch hides the focus; the next key shows it again where it was, and presses nothing.
  s.tap(240, 60);
  EXPECT_EQ(dimmed(s, buttons), "");
  s.key_pressed(rt::Key::Enter);
  EXPECT_EQ(dimmed(s, buttons), "obj_boton_musica");
  EXPECT_EQ(s.state().musica, 1);
}

TEST(KeysFocus, AButtonActsOnlyOnceArmedAndAStickPushMovesOnce) {
  Screen s(at_scene("room_menu"));
  s.key_pressed(rt::Key::Enter);
  s.key_pressed(rt::Key::Enter);  // in focus, but not armed for its first second
  s.frame();
  EXPECT_EQ(s.scene(), "room_menu");
  // The stick moves the focus once per push past half its travel.
  for (int y : {4, 12, 16, 16}) {
    rt::Input in = s.s.input();
    in.stick_y = y;
    s.s.step(in);
  }
  EXPECT_EQ(s.first("obj_boton_more_games")->alpha, 0.5);
  s.frames(60);
  s.key_pressed(rt::Key::W);
  s.key_pressed(rt::Key::PadStart);
  s.frame();
  EXPECT_EQ(s.scene(), "room_seleccion_nivel");
}

// Choices that update again while the world's frame stands still (a panel over a stopped
// level) start a new round each time: the choices kept stay those of one round.
TEST(KeysFocus, ChoicesUpdatedWithoutAFrameKeepOneRoundOfChoices) {
  Screen s(at_scene("room_menu"));
  s.frames(2);
  std::vector<rt::Entity*> buttons;
  for (const char* kind : {"obj_boton_menu_play", "obj_boton_valorar", "obj_boton_musica"})
    buttons.push_back(s.first(kind));
  for (int round = 0; round < 50; ++round) {
    for (rt::Entity* e : buttons) focus_offer(s.world(), *e);
  }
  EXPECT_EQ(game_context(s.world()).focus.offered.size(), buttons.size());
  EXPECT_EQ(game_context(s.world()).focus.last.size(), buttons.size());
}

// The pause panel is made of the same buttons: the keys move among them and press them, in the
// panels' world of their own, and the level goes on.
TEST(KeysFocus, ThePausePanelTakesTheKeysAndResumesTheLevel) {
  HeadlessConfig cfg;
  cfg.game.first_scene = "room_nivel_001";
  cfg.sets = {{"nivel", 1}, {"avion", 1}, {"monedas", 0}};
  HeadlessSession s(cfg);
  const InputScript script =
      InputScript::parse("30 key p\n100 key enter\n110 key s\n120 key w\n130 key enter\n");
  s.run(111, &script);
  ASSERT_TRUE(s.game().paused());
  rt::World& panels = *s.game().pause().panels();
  EXPECT_EQ(panels.first(panels.kind_id("obj_boton_pausa_inicio"))->alpha, 0.5);
  EXPECT_EQ(panels.first(panels.kind_id("obj_boton_reanudar"))->alpha, 1);
  s.run(125, &script);
  EXPECT_EQ(panels.first(panels.kind_id("obj_boton_reanudar"))->alpha, 0.5);
  s.run(140, &script);
  EXPECT_FALSE(s.game().paused());
  EXPECT_EQ(s.world().scene_name(), "room_nivel_001");
}

std::string tile(int n) {
  char name[32];
  std::snprintf(name, sizeof name, "obj_seleccion_nivel_%03d", n);
  return name;
}

// Only open tiles take the focus; the field scrolls to the focused tile; Enter chooses it.
TEST(KeysFocus, TheLevelFieldScrollsToTheFocusedTileAndLockedTilesAreSkipped) {
  Screen s(at_scene("room_seleccion_nivel", {{"stage", 30}}));
  s.frames(2);
  s.key_pressed(rt::Key::Enter);
  s.frame();
  EXPECT_EQ(s.first(tile(30))->alpha, 0.5);  // the level to play comes first
  s.key_pressed(rt::Key::S);                 // the row below is locked
  s.key_pressed(rt::Key::D);                 // the row's end
  s.frame();
  EXPECT_EQ(s.first(tile(30))->alpha, 0.5);
  for (int i = 0; i < 5; ++i) s.key_pressed(rt::Key::W);
  s.key_pressed(rt::Key::A);
  s.frames(30);
  const rt::Entity* t4 = s.first(tile(4));
  ASSERT_NE(t4, nullptr);
  EXPECT_EQ(t4->alpha, 0.5);
  const double top = s.world().camera().T;
  EXPECT_GE(t4->y - top, 150);  // on the screen, clear of the top
  EXPECT_LE(t4->y - top, 700);
  s.key_pressed(rt::Key::Enter);
  EXPECT_EQ(s.state().nivel, 4);
  EXPECT_EQ(s.count("obj_seleccion_nivel_explosion"), 1);
}

// Focused at either end of the field, the camera comes to rest within its range and stays.
TEST(KeysFocus, TheFieldRestsStillWithTheFirstOrLastTileInFocus) {
  for (double stage : {1.0, 150.0}) {
    Screen s(at_scene("room_seleccion_nivel", {{"stage", stage}}));
    s.frames(2);
    s.key_pressed(rt::Key::Enter);
    s.frames(120);
    const double top = s.world().camera().T;
    s.frame();
    EXPECT_EQ(s.world().camera().T, top) << "stage " << stage;
    EXPECT_GE(top, kCameraRestMin) << "stage " << stage;
    EXPECT_LE(top, kCameraRestMax) << "stage " << stage;
    const rt::Entity* t = s.first(tile(static_cast<int>(stage)));
    EXPECT_EQ(t->alpha, 0.5) << "stage " << stage;
    EXPECT_LE(t->y - top, 700) << "stage " << stage;
  }
}

TEST(KeysFocus, OnlyOpenPlanesTakeTheFocusStartingOnTheChosenOne) {
  Screen s(at_scene("room_seleccion_avion", {{"monedas", 500}, {"avion", 3}}));
  s.frames(2);
  s.key_pressed(rt::Key::PadA);  // shows the focus
  s.key_pressed(rt::Key::D);     // past plane 3 only an upgrade display and locked planes
  s.key_pressed(rt::Key::S);
  s.frame();
  EXPECT_EQ(s.first("obj_seleccion_avion_03")->alpha, 0.5);
  s.key_pressed(rt::Key::A);
  s.key_pressed(rt::Key::Enter);
  EXPECT_EQ(s.state().avion, 2);
}

}  // namespace
}  // namespace updraft
