// Each plane in flight, its volley and its skill: what a picked-up box does, how long it lasts,
// how far it reaches, and the wing clones.
#include <gtest/gtest.h>

#include <cmath>

#include "level/level_run.h"
#include "planes/powerups.h"

namespace updraft::testing {
namespace {

// A box at the craft is picked up in frame 1.
std::unique_ptr<LevelRun> picked_up(double avion, const std::string& more = "") {
  auto run = std::make_unique<LevelRun>("place obj_caja 404 240\n" + more,
                                        LevelRun::Sets{{"avion", avion}});
  run->step();
  const auto pickups = run->sound_frames("sound_PowerUps");
  EXPECT_TRUE(!pickups.empty() && pickups.front() == 1) << "plane " << avion;
  return run;
}

// The craft and its volley follow the roster, and a plane number that names no plane flies both as
// plane 1; a shot shows frame avion - 1 of its sprite whatever the number.
TEST(Roster, VolleysLeaveFromTheCraftAtEachPlanesOffsets) {
  struct Case {
    double avion;
    std::vector<std::pair<double, double>> offsets;
    const char* craft;
    double shot_frame;
  } cases[] = {{1, {{0, 0}}, "spr_player_01", 0},
               {4, {{0, -20}, {0, 20}}, "spr_player_04", 3},
               {7, {{10, -40}, {10, 0}, {10, 40}}, "spr_player_07", 6},
               {12, {{0, 0}}, "spr_player_12", 11},
               {18, {{0, 0}}, "spr_player_18", 17},
               {2.5, {{0, 0}}, "spr_player_01", 1.5},
               {25, {{0, 0}}, "spr_player_01", 24}};
  for (const auto& c : cases) {
    LevelRun run("", {{"avion", c.avion}});
    EXPECT_EQ(run.craft().sprite, run.world().sprite_id(c.craft)) << "plane " << c.avion;
    run.press_scene(300, 240);
    run.frames(6);
    const double x = run.craft().x, y = run.craft().y;  // where the volley leaves in frame 7
    run.frames(1);
    const auto shots = run.all("obj_jugador_disparo");
    ASSERT_EQ(shots.size(), c.offsets.size()) << "plane " << c.avion;
    for (size_t i = 0; i < shots.size(); ++i) {
      // Made at the craft in frame 7's update; that frame's motion took the shot 30 on.
      EXPECT_NEAR(shots[i]->x - 30, x + c.offsets[i].first, 1e-6);
      EXPECT_NEAR(shots[i]->y, y + c.offsets[i].second, 1e-6);
      EXPECT_EQ(shots[i]->frame, c.shot_frame) << "plane " << c.avion;
    }
  }
}

TEST(Skills, FlagSkillsLastTheirTimerAndEndWithIt) {
  struct Case {
    double avion;
    double GameState::*flag;  // null: the shrink, which uses the craft's scale
    int timer, frames;
  } cases[] = {{1, &GameState::bombas_a_monedas, 1, 30},
               {3, &GameState::skill_ojo, 3, 210},
               {5, nullptr, 5, 300},
               {9, &GameState::disparo_veloz, 9, 480}};
  for (const auto& c : cases) {
    auto run = picked_up(c.avion);
    auto active = [&] { return c.flag ? run->state().*c.flag == 1 : run->craft().xscale == 0.25; };
    EXPECT_TRUE(active()) << "plane " << c.avion;
    EXPECT_EQ(run->craft().timers[static_cast<size_t>(c.timer)], c.frames) << "plane " << c.avion;
    run->frames(c.frames - 1);
    EXPECT_TRUE(active()) << "plane " << c.avion;
    run->step();
    EXPECT_FALSE(active()) << "plane " << c.avion;
  }
  auto invisible = picked_up(3);
  invisible->step();
  EXPECT_EQ(invisible->craft().alpha, 0.3);
  invisible->frames(210);
  EXPECT_EQ(invisible->craft().alpha, 1);
}

TEST(Skills, SecondInvisibilityPickupRestartsTheTimer) {
  auto run = picked_up(3, "place obj_caja 700 240\n");
  run->press_scene(run->craft().x + 100, 240);  // fly forward onto the second box
  int frames = 0;
  while (run->count("obj_caja") == 1 && frames++ < 100) run->step();
  ASSERT_EQ(run->count("obj_caja"), 0);
  EXPECT_EQ(run->craft().timers[3], 210);
}

TEST(Skills, SkillObjectsShieldOrNotAndLiveTheirLifetime) {
  struct Case {
    double avion, escudo;
    int lifetime;  // frames until the skill object is gone
  } cases[] = {{2, 1, 180}, {6, 1, 18}, {8, 0, 240}, {10, 1, 8}, {12, 1, 360}};
  for (const auto& c : cases) {
    auto run = picked_up(c.avion);
    ASSERT_EQ(run->count("obj_PowerUps"), 1) << "plane " << c.avion;
    EXPECT_EQ(run->state().escudo, c.escudo) << "plane " << c.avion;
    int frames = 0;
    while (run->count("obj_PowerUps") == 1 && frames < 1000) {
      run->step();
      ++frames;
      if (frames == 1) {
        // The shield's sound loops while a skill object lives.
        const auto& calls = run->session().audio_log.calls;
        EXPECT_TRUE(std::any_of(calls.begin(), calls.end(),
                                [](const rt::Call& call) {
                                  return call.what == "loop" && call.args.at(0) == "sound_escudo";
                                }))
            << "plane " << c.avion;
      }
    }
    EXPECT_EQ(frames, c.lifetime) << "plane " << c.avion;
    EXPECT_EQ(run->state().escudo, 0) << "plane " << c.avion;
  }
}

TEST(Skills, FlashBlinksAndItsClearingFlagOutlivesIt) {
  auto run = picked_up(6);
  EXPECT_EQ(run->state().eliminar_bombas, 1);
  std::vector<double> phases;
  for (int i = 0; i < 18; ++i) {
    phases.push_back((*run->first("obj_PowerUps"))[planes::powerups::control]);
    run->step();
  }
  EXPECT_EQ(phases.front(), 0);
  EXPECT_EQ(phases[6], 1);
  EXPECT_EQ(phases[12], 0);
  run->frames(11);
  EXPECT_EQ(run->state().eliminar_bombas, 1);
  run->step();
  EXPECT_EQ(run->state().eliminar_bombas, 0);
}

// Plane 8's beam reaches far up the course: it clears what it touches below L + 650 only. In
// frame 2 L is 368, so the line lies at 1018.
TEST(Skills, SkillObjectClearsWhatItTouchesWithinSixHundredFiftyOfTheLeftEdge) {
  auto run = picked_up(8,
                       "place obj_roca 1017 240\nplace obj_roca 1018 240\n"
                       "place obj_roca_360 700 240\n");
  run->step();
  const auto rocks = run->all("obj_roca");
  ASSERT_EQ(rocks.size(), 1u);
  EXPECT_EQ(rocks[0]->x, 1018);
  EXPECT_EQ(run->count("obj_roca_360"), 1);  // indestructible
}

TEST(Skills, NewShieldReplacesTheLiveOneAndTheCraftsDeathEndsIt) {
  auto run = picked_up(2, "place obj_caja 700 240\n");
  run->press_scene(run->craft().x + 100, 240);
  int frames = 0;
  while (run->count("obj_caja") == 1 && frames++ < 100) run->step();
  EXPECT_EQ(run->count("obj_PowerUps"), 1);
  run->craft()[jugador::vida] = -1;
  run->step();
  EXPECT_EQ(run->count("obj_PowerUps"), 0);
  EXPECT_EQ(run->state().escudo, 0);
}

TEST(Clones, PickupMakesOnlyTheMissingClonesWhichFireAndBurstOnRocks) {
  // Two boxes at once: the second pickup finds both clones alive and adds none.
  auto run = picked_up(11, "place obj_caja 404 240\nplace obj_roca_360 700 160\n");
  ASSERT_EQ(run->count("obj_PowerUps_Clon_izq"), 1);
  ASSERT_EQ(run->count("obj_PowerUps_Clon_der"), 1);
  run->step();
  rt::Entity& left = *run->first("obj_PowerUps_Clon_izq");
  EXPECT_EQ(left.y, run->craft().y - 80 - run->craft().vspeed());
  EXPECT_EQ(left.xscale, 0.5);
  // The left clone flies into the indestructible rock at y 160 and bursts; the rock stays.
  run->press_scene(run->craft().x + 40, 240);
  int frames = 0;
  while (run->count("obj_PowerUps_Clon_izq") == 1 && frames++ < 200) run->step();
  EXPECT_EQ(run->count("obj_PowerUps_Clon_izq"), 0);
  EXPECT_EQ(run->count("obj_roca_360"), 1);
  EXPECT_EQ(run->count("obj_PowerUps_Clon_der"), 1);
  EXPECT_FALSE(run->sound_frames("sound_explosion").empty());
  // The clones fired with the finger down, every quarter second, energy or not.
  EXPECT_GE(run->sound_frames("sound_lanzar_misil").size(), 2u);
}

TEST(Clones, LevelCompletionSweepsClonesAndSkillObjects) {
  LevelRun run("place obj_caja 404 240\nplace obj_meta 430 240\n", {{"avion", 11}});
  run.frames(1);
  EXPECT_EQ(run.count("obj_PowerUps_Clon_izq"), 1);
  run.frames(1);
  EXPECT_EQ(run.count("obj_PowerUps_Clon_izq"), 0);
  EXPECT_EQ(run.count("obj_PowerUps_Clon_der"), 0);
  EXPECT_EQ(run.craft()[jugador::nivel_completado], 1);
}

}  // namespace
}  // namespace updraft::testing
