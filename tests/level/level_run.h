// A level under test: the whole game, headless, opened on a small course given as layout text
// (after the level controller at the origin) or as a fixture file, with the finger driven frame
// by frame. Frame numbers count the level's own frames, 1 being the first update after set-up.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/headless.h"
#include "level/jugador.h"
#include "runtime/camera.h"
#include "runtime/scene.h"
#include "state/context.h"

namespace updraft::testing {

inline std::string fixture(const std::string& name) {
  return std::string(UPDRAFT_FIXTURE_DIR) + "/levels/" + name;
}

class LevelRun {
 public:
  using Sets = std::vector<std::pair<std::string, double>>;

  // `layout`: scene lines that follow "width 6000" and the level controller at the origin.
  explicit LevelRun(const std::string& layout, Sets sets = {}, double nivel = 1)
      : LevelRun(layout, "", std::move(sets), nivel) {}
  static std::unique_ptr<LevelRun> from_file(const std::string& file, Sets sets = {},
                                             double nivel = 1) {
    return std::unique_ptr<LevelRun>(new LevelRun("", file, std::move(sets), nivel));
  }

  // Runs n frames; the finger stays as it is (see press_* and release).
  void frames(int n) {
    for (int i = 0; i < n; ++i) step();
  }
  void step() {
    session_->step(input_);
    input_.next_frame();
    ++frame_;
  }
  // Puts the finger down (or moves it) at a screen position; it stays down until released.
  void press_screen(double sx, double sy) {
    input_.pressed = !input_.held;
    input_.held = true;
    input_.screen_x = sx;
    input_.screen_y = sy;
  }
  // Puts the finger where the next update reads it as scene point (x, y); on a course the camera
  // first advances by its 4 px.
  void press_scene(double x, double y) {
    rt::Camera next = world().camera();
    next.L += is_boss_level(state().nivel) ? 0 : 4;
    const rt::CameraView view(next);
    press_screen(view.screen_x(x, y), view.screen_y(x, y));
  }
  void release() {
    input_.released = input_.held;
    input_.held = false;
  }
  // A key goes down (held until key_up) or up before the next frame.
  void key_down(rt::Key k) {
    input_.keys_pressed |= rt::Input::bit(k);
    input_.keys_held |= rt::Input::bit(k);
  }
  void key_up(rt::Key k) {
    input_.keys_released |= rt::Input::bit(k);
    input_.keys_held &= ~rt::Input::bit(k);
  }
  void stick(int x, int y) {
    input_.stick_x = x;
    input_.stick_y = y;
  }

  rt::World& world() { return session_->world(); }
  GameState& state() { return session_->state(); }
  HeadlessSession& session() { return *session_; }
  int frame() const { return frame_; }
  double L() { return world().camera().L; }

  rt::Entity& craft() {
    rt::Entity* c = first("obj_jugador");
    if (!c) throw std::logic_error("no craft in the scene");
    return *c;
  }
  double vida() { return craft()[jugador::vida]; }
  rt::Entity* first(const char* kind) { return world().first(world().kind_id(kind)); }
  int count(const char* kind) { return world().count(world().kind_id(kind)); }
  std::vector<rt::Entity*> all(const char* kind) {
    std::vector<rt::Entity*> out;
    world().for_each(world().kind_id(kind), [&](rt::Entity& e) { out.push_back(&e); });
    return out;
  }
  // The scene opened after the level, or "" while the level runs.
  std::string next_scene() {
    const auto& log = world().scene_log();
    return log.back().scene == level_name_ ? "" : log.back().scene;
  }
  // Level frames at which a sound was started.
  std::vector<int> sound_frames(const std::string& sound) {
    std::vector<int> out;
    session_->audio_log.each(
        [&](uint64_t frame, const std::string& what, const std::vector<std::string>& args) {
          if (what == "play" && args.at(0) == sound) {
            out.push_back(static_cast<int>(frame) - static_cast<int>(start_frame_));
          }
        });
    return out;
  }

 private:
  LevelRun(const std::string& layout, const std::string& file, Sets sets, double nivel) {
    HeadlessConfig cfg;
    cfg.game.scene_file = fixture("room_test_vacio.scene");
    cfg.sets = std::move(sets);
    session_ = std::make_unique<HeadlessSession>(cfg);
    auto& scenes = session_->game().scenes();
    // The result screens may not be part of this build; a bare scene records the change.
    for (const char* result : {"room_nivel_completado", "room_nivel_NO_completado"}) {
      if (!scenes.has(result)) {
        rt::SceneDef def;
        def.name = result;
        scenes.add(def);
      }
    }
    if (!file.empty()) {
      level_name_ = "room_test_level";
      scenes.add_file(level_name_, file);
    } else {
      level_name_ = "room_test_course";
      scenes.add(rt::parse_scene(level_name_, "width 6000\nplace obj_nivel 0 0\n" + layout,
                                 "<course>", session_->game().kinds(), session_->game().sprites()));
    }
    state().nivel = nivel;
    world().goto_scene(level_name_);
    session_->step(rt::Input{});  // the empty scene's frame, at whose end the level opens
    start_frame_ = world().frame();
  }

  std::unique_ptr<HeadlessSession> session_;
  rt::Input input_;
  std::string level_name_;
  int frame_ = 0;
  uint64_t start_frame_ = 0;
};

}  // namespace updraft::testing
