// Pausing a level: the level's world stands still while its panels run, so a flight paused and
// resumed part-way reaches the unpaused flight's state hash, and the play-time clock does not
// count the pause. Also what pauses and resumes, the corner button's touch, which the level
// never sees, and the panel's way to the menu.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/headless.h"
#include "level/pause_button.h"
#include "screens/pause_panel.h"
#include "screens/settings.h"

namespace updraft {
namespace {

constexpr const char* kFlight = "/levels/flights/nivel_001_seed_1.input";
constexpr int kArmTicks = 61;  // a panel's buttons take a second to arm

HeadlessConfig level_one() {
  HeadlessConfig config;
  config.game.first_scene = "room_nivel_001";
  config.sets = {{"nivel", 1}, {"avion", 1}, {"monedas", 0}};
  return config;
}

rt::Input keys_released(rt::Input in, rt::Key key) {
  in.next_frame();
  in.keys_released = rt::Input::bit(key);
  return in;
}

rt::Input keys_pressed(rt::Input in, rt::Key key) {
  in.next_frame();
  in.keys_pressed = rt::Input::bit(key);
  return in;
}

// One touch of the panel: down on one tick, up on the next, at a point of the screen.
void tap(HeadlessSession& s, double x, double y) {
  rt::Input in;
  in.pressed = in.held = true;
  in.screen_x = x, in.screen_y = y;
  s.step(in);
  in.pressed = in.held = false;
  in.released = true;
  s.step(in);
}

void idle(HeadlessSession& s, int ticks) {
  for (int i = 0; i < ticks; ++i) s.step(rt::Input{});
}

// Flies the script for `frames` of the level's own frames. When `paused` is given, P goes down
// with the level's frame `at` - 1, its release pauses, and `paused` runs the panels' ticks.
void fly(HeadlessSession& s, uint64_t frames, uint64_t at = 0,
         const std::function<void(HeadlessSession&, const rt::Input&)>& paused = {}) {
  const InputScript script = InputScript::load(std::string(UPDRAFT_FIXTURE_DIR) + kFlight);
  rt::Input carried;
  for (uint64_t f = 1; f <= frames && !s.game().ended(); ++f) {
    rt::Input in = carried;
    script.apply(f, in);
    if (paused && f == at - 1) in.keys_pressed |= rt::Input::bit(rt::Key::P);
    if (paused && f == at) {
      s.step(keys_released(carried, rt::Key::P));
      EXPECT_TRUE(s.game().paused());
      paused(s, carried);
      EXPECT_FALSE(s.game().paused());
    }
    s.step(in);
    carried = in;
    carried.next_frame();
  }
}

TEST(Pause, APausedFlightReachesTheUnpausedHash) {
  HeadlessSession unpaused(level_one());
  fly(unpaused, 1700);

  // Paused twice as long as a button takes to arm, then resumed with P.
  HeadlessSession by_key(level_one());
  fly(by_key, 1700, 600, [](HeadlessSession& s, const rt::Input& carried) {
    idle(s, 2 * kArmTicks);
    s.step(keys_pressed(carried, rt::Key::P));
    s.step(keys_released(carried, rt::Key::P));
  });

  // Through the settings and back, turning the volume down and flashing off on the way, and
  // resumed by the panel's button: settings stay out of the hash.
  HeadlessSession through_settings(level_one());
  fly(through_settings, 1700, 900, [](HeadlessSession& s, const rt::Input&) {
    idle(s, kArmTicks);
    tap(s, 370, 620);  // settings
    idle(s, kArmTicks);
    EXPECT_EQ(s.game().pause().panels()->scene_name(), kSettingsScene);
    tap(s, 110, 380);  // volume down
    tap(s, 240, 560);  // reduce flashing
    s.step(keys_released(rt::Input{}, rt::Key::Back));
    idle(s, kArmTicks);
    EXPECT_EQ(s.game().pause().panels()->scene_name(), kPauseScene);
    tap(s, 240, 380);  // resume
  });
  EXPECT_EQ(through_settings.state().volume, 90);
  EXPECT_EQ(through_settings.state().reduce_flashing, 1);

  ASSERT_EQ(unpaused.world().frame(), 1700u);
  for (HeadlessSession* s : {&by_key, &through_settings}) {
    EXPECT_EQ(s->world().frame(), 1700u);
    EXPECT_GT(s->game().ticks(), 1700u + kArmTicks);
    EXPECT_EQ(s->world().scene_name(), unpaused.world().scene_name());
    EXPECT_EQ(s->world().state_hash(), unpaused.world().state_hash());
  }
}

TEST(Pause, TheClockStandsStillWhilePaused) {
  HeadlessSession s(level_one());
  fly(s, 400, 300, [](HeadlessSession& session, const rt::Input& carried) {
    const GameState before = session.state();
    const uint64_t frame = session.world().frame();
    idle(session, 10 * 60);  // ten seconds
    EXPECT_EQ(session.state().tiempo_min, before.tiempo_min);
    EXPECT_EQ(session.state().tiempo_sec, before.tiempo_sec);
    EXPECT_EQ(session.world().frame(), frame);
    session.step(keys_released(carried, rt::Key::Escape));
  });
  // 400 frames of play: six whole seconds, the ten paused ones left out.
  EXPECT_EQ(s.state().tiempo_min * 60 + s.state().tiempo_sec, 6);
}

// Each key pauses a level on its release and resumes the panel the same way; the level never
// sees it, so Back does not leave for the menu.
class PauseKey : public ::testing::TestWithParam<rt::Key> {};

TEST_P(PauseKey, PausesALevelAndResumesIt) {
  HeadlessSession s(level_one());
  idle(s, 10);
  s.step(keys_pressed(rt::Input{}, GetParam()));
  EXPECT_FALSE(s.game().paused());
  s.step(keys_released(rt::Input{}, GetParam()));
  ASSERT_TRUE(s.game().paused());
  EXPECT_EQ(s.world().frame(), 11u);
  ASSERT_NE(s.game().overlay(), nullptr);
  EXPECT_FALSE(s.game().overlay()->cmds.empty());
  s.step(keys_pressed(rt::Input{}, GetParam()));
  s.step(keys_released(rt::Input{}, GetParam()));
  EXPECT_FALSE(s.game().paused());
  EXPECT_EQ(s.game().overlay(), nullptr);
  idle(s, 2);
  EXPECT_EQ(s.world().frame(), 13u);
  EXPECT_EQ(s.world().scene_name(), "room_nivel_001");
}

INSTANTIATE_TEST_SUITE_P(Keys, PauseKey,
                         ::testing::Values(rt::Key::P, rt::Key::Escape, rt::Key::Back),
                         [](const auto& info) { return std::string(rt::key_name(info.param)); });

TEST(Pause, OutsideALevelBackKeepsItsMeaning) {
  HeadlessConfig config;
  config.game.first_scene = "room_seleccion_nivel";
  HeadlessSession s(config);
  idle(s, 5);
  s.step(keys_released(rt::Input{}, rt::Key::Back));
  s.step(rt::Input{});
  EXPECT_FALSE(s.game().paused());
  EXPECT_EQ(s.world().scene_name(), "room_menu");
}

// A touch held for 20 frames, moving down the screen, then lifted: where the craft is after.
struct Touched {
  bool paused;
  uint64_t frames;
  double craft_x, craft_y;
};

Touched touch(double x, double y, double lift_y) {
  HeadlessSession s(level_one());
  idle(s, 30);
  rt::Input in;
  in.pressed = in.held = true;
  in.screen_x = x, in.screen_y = y;
  for (int i = 0; i < 20; ++i) {
    s.step(in);
    in.pressed = false;
    in.screen_y += 10;
  }
  in.held = false;
  in.released = true;
  in.screen_y = lift_y;
  s.step(in);
  const rt::Entity* craft = s.world().first(s.world().kind_id("obj_jugador"));
  return {s.game().paused(), s.world().frame(), craft->x, craft->y};
}

TEST(Pause, TheCornerButtonsTouchNeverSteersTheCraft) {
  using pause_button::kScreenX, pause_button::kScreenY;
  HeadlessSession still(level_one());
  idle(still, 51);
  const rt::Entity* free = still.world().first(still.world().kind_id("obj_jugador"));

  const Touched elsewhere = touch(300, 300, 500);
  EXPECT_FALSE(elsewhere.paused);
  EXPECT_NE(elsewhere.craft_y, free->y);  // a touch elsewhere steers

  // Lifted on the button: paused on the lift, which is no frame of the level's.
  const Touched lifted_on = touch(kScreenX, kScreenY, kScreenY);
  EXPECT_TRUE(lifted_on.paused);
  EXPECT_EQ(lifted_on.frames, 50u);
  // Slid off before lifting: nothing paused, and the craft flew on as with no touch at all.
  const Touched slid_off = touch(kScreenX, kScreenY, 600);
  EXPECT_FALSE(slid_off.paused);
  EXPECT_EQ(slid_off.frames, 51u);
  EXPECT_EQ(slid_off.craft_x, free->x);
  EXPECT_EQ(slid_off.craft_y, free->y);
}

TEST(Pause, ThePanelsHomeButtonLeavesForTheMenu) {
  HeadlessSession s(level_one());
  idle(s, 10);
  s.step(keys_released(rt::Input{}, rt::Key::P));
  idle(s, kArmTicks);
  tap(s, 240, 620);
  EXPECT_FALSE(s.game().paused());
  idle(s, 1);
  EXPECT_EQ(s.world().scene_name(), "room_menu");
}

TEST(Pause, SoundWaitsWhilePausedAndTheVolumeFollowsTheSetting) {
  HeadlessSession s(level_one());
  const auto& audio = static_cast<const rt::HeadlessAudio&>(*s.world().platform().audio);
  EXPECT_EQ(audio.volume(), 1);
  s.step(keys_released(rt::Input{}, rt::Key::P));
  EXPECT_TRUE(audio.held());
  idle(s, kArmTicks);
  tap(s, 370, 620);  // settings
  idle(s, kArmTicks);
  for (int i = 0; i < 3; ++i) tap(s, 110, 380);
  EXPECT_DOUBLE_EQ(audio.volume(), 0.7);
  for (int i = 0; i < 12; ++i) tap(s, 370, 380);
  EXPECT_DOUBLE_EQ(audio.volume(), 1);                  // no louder than full
  s.step(keys_released(rt::Input{}, rt::Key::Escape));  // back to the panel
  s.step(keys_released(rt::Input{}, rt::Key::Escape));  // and on with the level
  EXPECT_FALSE(audio.held());
}

}  // namespace
}  // namespace updraft
