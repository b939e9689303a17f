// Flying by the keys and a game pad: the finger they move, how it hands over to a real finger and
// back, firing while a fire key is held, and a course flown to its finish by each.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/headless.h"
#include "level/level_run.h"
#include "level/pilot.h"
#include "level/scenes.h"
#include "runtime/text_lines.h"

namespace updraft::testing {
namespace {

using jugador::guia;
using jugador::guia_x;
using jugador::guia_y;

// A course with nothing on it for a long way.
std::unique_ptr<LevelRun> open_course() {
  auto run = std::make_unique<LevelRun>("");
  run->frames(2);  // the craft settles where the level put it
  return run;
}

TEST(KeysFinger, StartsUnderTheCraftAndMovesAtAFingersPaceWithinTheScreen) {
  auto run = open_course();
  rt::Entity& craft = run->craft();
  EXPECT_EQ(craft[guia], 0);  // no key yet: the craft flies on as with the finger lifted
  run->key_down(rt::Key::D);
  run->step();
  ASSERT_EQ(craft[guia], 1);
  // The keys' finger started where the craft's finger would be, then moved one step.
  const auto start = run->world().screen_at(craft.x - 100, craft.y);
  EXPECT_NEAR(craft[guia_x], start.first + kPilotSpeed, 8);
  const double x0 = craft[guia_x], y0 = craft[guia_y];
  run->frames(10);
  EXPECT_DOUBLE_EQ(craft[guia_x], x0 + 10 * kPilotSpeed);
  EXPECT_DOUBLE_EQ(craft[guia_y], y0);
  // Two keys at once go no faster than one.
  run->key_down(rt::Key::W);
  run->step();
  EXPECT_NEAR(std::hypot(craft[guia_x] - x0 - 10 * kPilotSpeed, craft[guia_y] - y0), kPilotSpeed,
              1e-9);
  // Held long, it stops at the screen's edge.
  run->frames(200);
  EXPECT_EQ(craft[guia_x], 480);
  EXPECT_EQ(craft[guia_y], 0);
  run->key_up(rt::Key::D);
  run->key_up(rt::Key::W);
  run->frames(5);
  EXPECT_EQ(craft[guia_x], 480);  // let go, it stays where it is on the screen
}

// The left and right arrows and the d-pad steer as A and D do; the up and down arrows do not
// (they stay the language keys), and the stick moves by the steps it is pushed.
TEST(KeysFinger, EveryKeyOfAHeadingAndTheStickSteer) {
  struct Case {
    rt::Key key;
    int stick_x, stick_y;
    double dx, dy;  // screen pixels after 4 frames
  } cases[] = {
      {rt::Key::A, 0, 0, -32, 0},       {rt::Key::Left, 0, 0, -32, 0},
      {rt::Key::PadLeft, 0, 0, -32, 0}, {rt::Key::Right, 0, 0, 32, 0},
      {rt::Key::S, 0, 0, 0, 32},        {rt::Key::PadUp, 0, 0, 0, -32},
      {rt::Key::Up, 0, 0, 0, 0},        {rt::Key::Down, 0, 0, 0, 0},
      {rt::Key::Count, 8, 0, 16, 0},    {rt::Key::Count, 0, -16, 0, -32},
  };
  for (const Case& c : cases) {
    auto run = open_course();
    rt::Entity& craft = run->craft();
    run->key_down(rt::Key::D);  // takes the keys and moves one step
    run->step();
    run->key_up(rt::Key::D);
    run->step();
    const double x0 = craft[guia_x], y0 = craft[guia_y];
    if (c.key != rt::Key::Count) run->key_down(c.key);
    run->stick(c.stick_x, c.stick_y);
    run->frames(4);
    const std::string what = c.key == rt::Key::Count ? "stick" : rt::key_name(c.key);
    EXPECT_DOUBLE_EQ(craft[guia_x] - x0, c.dx) << what;
    EXPECT_DOUBLE_EQ(craft[guia_y] - y0, c.dy) << what;
  }
}

TEST(KeysFinger, ARealFingerTakesOverAndTheKeysTakeBackWithoutAJolt) {
  auto run = open_course();
  rt::Entity& craft = run->craft();
  run->key_down(rt::Key::A);
  run->frames(10);
  run->press_screen(400, 600);
  run->step();
  EXPECT_EQ(craft[guia], 0);
  run->frames(60);  // the finger holds the craft where it wants it, and the A key is still down
  const auto [fx, fy] = run->world().scene_at(400, 600);
  EXPECT_NEAR(craft.x, fx + 100, 12);  // it trails the scrolling camera by a frame or two
  EXPECT_NEAR(craft.y, fy, 8);
  EXPECT_EQ(craft[guia], 0);
  run->release();
  run->step();
  run->key_up(rt::Key::A);
  run->key_down(rt::Key::D);
  run->step();
  EXPECT_EQ(craft[guia], 1);
  // The keys' finger starts under the craft: the craft hardly moves across the screen.
  const double y_before = craft.y;
  run->key_up(rt::Key::D);
  run->frames(10);
  EXPECT_NEAR(craft.y, y_before, kPilotSpeed);
}

TEST(KeysFinger, AFireKeyOrFaceButtonFiresWhileHeldAndOnlyThen) {
  for (rt::Key key : {rt::Key::X, rt::Key::PadA, rt::Key::PadY}) {
    auto run = open_course();
    run->frames(30);
    EXPECT_EQ(run->count("obj_jugador_disparo"), 0) << rt::key_name(key);
    run->key_down(key);
    run->frames(30);
    EXPECT_GT(run->count("obj_jugador_disparo"), 0) << rt::key_name(key);
    run->key_up(key);
    run->frames(120);  // the shots fly off and no more come
    EXPECT_EQ(run->count("obj_jugador_disparo"), 0) << rt::key_name(key);
  }
}

// A course flown to its finish by the keys, and again by a pad's stick and A button, from their
// committed scripts: the moves of the finger's flight of the same course, at the keys' pace.
TEST(KeysFlight, TheKeysAndAPadFlyTheFirstCourseToItsFinish) {
  for (const char* name : {"keys/nivel_001_seed_1.input", "keys/nivel_001_seed_1_pad.input"}) {
    HeadlessConfig cfg;
    cfg.game.first_scene = level_scene_name(1);
    cfg.game.seed = 1;
    cfg.sets = {{"nivel", 1}, {"monedas", 0}, {"avion", 1}};
    HeadlessSession session(cfg);
    const InputScript script = InputScript::parse(rt::read_text_file(fixture(name)), name);
    session.run(2000, &script);
    std::string scenes;
    for (const auto& change : session.world().scene_log()) scenes += change.scene + " ";
    EXPECT_EQ(scenes, "room_nivel_001 room_nivel_completado ") << name;
    EXPECT_GT(session.state().monedas, 40) << name;
  }
}

}  // namespace
}  // namespace updraft::testing
