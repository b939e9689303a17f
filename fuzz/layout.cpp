// Level layouts as the --level option reads them: a file either fails to load with a LoadError
// (file, line, reason) or loads and plays. What loads runs a few frames in a headless game with
// the finger down, so the placements reach the world, the broadphase and every kind's handlers.
#include "app/headless.h"
#include "fuzz/support.h"
#include "runtime/load_error.h"
#include "runtime/scene.h"

namespace {

constexpr uint64_t kFrames = 8;

// Most inputs fail to parse. They are refused against the kinds and sprites of one game made
// once, and only the layouts that parse pay for a game of their own.
const updraft::Game& probe_game() {
  static updraft::HeadlessSession probe{updraft::HeadlessConfig{}};
  return probe.game();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = updraft::fuzz::text_of(data, size);
  const std::string file = updraft::fuzz::scratch_file("room_fuzz.scene", text);
  updraft::HeadlessConfig config;
  config.game.level_file = file;
  config.sets = {{"nivel", 1}};
  try {
    const updraft::Game& game = probe_game();
    updraft::rt::parse_scene("room_fuzz", text, file, game.kinds(), game.sprites());
    updraft::HeadlessSession session(config);
    updraft::rt::Input finger;
    finger.held = finger.pressed = true;
    finger.screen_x = 240;
    finger.screen_y = 600;
    for (uint64_t i = 0; i < kFrames && !session.game().ended(); ++i) {
      session.step(finger);
      finger.next_frame();
    }
  } catch (const updraft::rt::LoadError&) {
    // A refused layout is the sound outcome; anything else thrown is a finding.
  }
  return 0;
}
