// A headless game opened at one scene, with a hand on the finger and the keys, and a look at what
// the last frame drew. Shared by the shell, screen and advert tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/headless.h"
#include "runtime/draw_list.h"
#include "runtime/world.h"

namespace updraft::testing {

inline HeadlessConfig at_scene(const std::string& scene,
                               std::vector<std::pair<std::string, double>> sets = {}) {
  HeadlessConfig cfg;
  cfg.game.first_scene = scene;
  cfg.sets = std::move(sets);
  return cfg;
}

class Screen {
 public:
  explicit Screen(HeadlessConfig cfg) : s(std::move(cfg)) {}

  rt::World& world() { return s.world(); }
  GameState& state() { return s.state(); }
  const std::string& scene() { return s.world().scene_name(); }

  // One frame with the finger carried over from the last one.
  void frame() { s.step(s.input()); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  void press(double x, double y) {
    rt::Input in = s.input();
    in.pressed = in.held = true;
    in.screen_x = x;
    in.screen_y = y;
    s.step(in);
  }
  void move(double x, double y) {
    rt::Input in = s.input();
    in.screen_x = x;
    in.screen_y = y;
    s.step(in);
  }
  void release() {
    rt::Input in = s.input();
    in.released = in.held;
    in.held = false;
    s.step(in);
  }
  void tap(double x, double y) {
    press(x, y);
    release();
  }
  void key_pressed(rt::Key k) {
    rt::Input in = s.input();
    in.keys_pressed |= rt::Input::bit(k);
    s.step(in);
  }
  void key_released(rt::Key k) {
    rt::Input in = s.input();
    in.keys_released |= rt::Input::bit(k);
    s.step(in);
  }

  // The first live entity of a kind, or null.
  rt::Entity* first(const std::string& kind) { return world().first(world().kind_id(kind)); }
  int count(const std::string& kind) { return world().count(world().kind_id(kind)); }

  // Texts the last frame drew with exactly this content.
  std::vector<rt::TextCmd> texts(const std::string& content) {
    std::vector<rt::TextCmd> out;
    const rt::DrawList& list = world().draw_list();
    for (const auto& cmd : list.cmds) {
      if (cmd.type == rt::DrawCmd::Type::Text && list.text_of(cmd).text == content) {
        out.push_back(list.text_of(cmd));
      }
    }
    return out;
  }
  // Sprite commands the last frame drew of this sprite.
  std::vector<rt::SpriteCmd> sprites(const std::string& sprite) {
    std::vector<rt::SpriteCmd> out;
    const rt::SpriteId id = world().sprite_id(sprite);
    for (const auto& cmd : world().draw_list().cmds) {
      if (cmd.type == rt::DrawCmd::Type::Sprite && cmd.sprite.sprite == id) {
        out.push_back(cmd.sprite);
      }
    }
    return out;
  }

  // Calls of one operation in a log, as their argument lists.
  static std::vector<std::vector<std::string>> calls(const rt::CallLog& log,
                                                     const std::string& what) {
    std::vector<std::vector<std::string>> out;
    log.each([&](uint64_t, const std::string& w, const std::vector<std::string>& args) {
      if (w == what) out.push_back(args);
    });
    return out;
  }
  std::vector<std::string> events() {
    std::vector<std::string> out;
    for (const auto& args : calls(s.analytics_log, "event")) out.push_back(args.at(1));
    return out;
  }

  HeadlessSession s;
};

}  // namespace updraft::testing
