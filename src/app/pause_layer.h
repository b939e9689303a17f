// Pausing a level. A paused level's world simply does not step: no timer, no update, no random
// draw and no play-time clock moves, so a flight paused and resumed is the unpaused flight with
// the pause left out, to the same state hash. The panels (the pause panel, and the settings
// from it) run in a small world of their own over the frozen picture; it shares the game's
// context, so the sound switch and the settings act on the game at once.
//
// What pauses: Escape, P or the back gesture released in a level, or a tap on the level's pause
// button (level/pause_button.h), whose touch the level never sees. What resumes: the panel's
// resume button, or Escape, P or Back on the panel, as a phone's back gesture closes what it
// opened. The menu button leaves the level for the menu as Backspace does.
#pragma once

#include <memory>
#include <optional>

#include "runtime/draw_list.h"
#include "runtime/input.h"
#include "runtime/world.h"
#include "state/context.h"

namespace updraft {

class PauseLayer {
 public:
  PauseLayer(rt::Registries registries, rt::Platform platform, GameContext& context);
  ~PauseLayer();

  // Takes a logic frame's input before the level: the input the level's world steps with, or
  // nothing when the level stands still this frame (paused, or pausing or resuming now).
  std::optional<rt::Input> take(rt::World& level, const rt::Input& input);

  bool paused() const { return panels_ != nullptr; }
  // The panels' drawing while paused, in screen coordinates; null otherwise.
  const rt::DrawList* overlay() const { return panels_ ? &panels_->draw_list() : nullptr; }
  // The panels' world while paused (for tests and reports), or null.
  rt::World* panels() { return panels_.get(); }

 private:
  bool on_level(const rt::World& level) const;
  void open(const rt::World& level);
  void close();

  rt::Registries registries_;
  rt::Platform platform_;
  GameContext& context_;
  rt::KindId level_kind_;
  std::unique_ptr<rt::World> panels_;
  bool finger_on_button_ = false;  // a touch that began on the pause button, until it lifts
};

}  // namespace updraft
