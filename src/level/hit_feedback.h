// What the player sees when a hit costs the craft a life: the craft blinks, a red glow
// pulses along the screen's edges, the picture jolts, and the lost heart rises from the craft,
// where the eye is, fading as it goes.
//
// It is drawing, not play: it watches the craft's lives from frame to frame and keeps its own
// count of frames since the hit outside the world, so no field, timer or random draw of the
// game changes and the state hash is the same with it or without it. The jolt moves only the
// drawn picture (rt::DrawList::jolt). Under reduce flashing the flash, the glow and the jolt
// are left out and only the heart shows.
#pragma once

#include <cstdint>

#include "runtime/world.h"

namespace updraft {

class HitFeedback : public rt::FrameEffect {
 public:
  // How long each part lasts, in frames.
  static constexpr int kFlashFrames = 24;
  static constexpr int kPulseFrames = 30;
  static constexpr int kJoltFrames = 12;
  static constexpr int kHeartFrames = 50;

  // Looks at the craft after every other drawing of the frame and draws what a new or recent
  // hit shows.
  void draw(rt::World& w) override;
  void scene_opened() override { *this = HitFeedback{}; }

 private:
  void draw_flash(rt::World& w, const rt::Entity& craft) const;
  void draw_pulse(rt::World& w) const;
  void draw_heart(rt::World& w) const;
  void jolt(rt::World& w) const;

  bool from_start_ = true;     // drawn since the scene opened
  bool seen_ = false;          // whether a craft has been seen in this scene
  uint64_t craft_serial_ = 0;  // the craft whose lives were last seen
  double lives_ = 0;
  double x_ = 0, y_ = 0;  // where the craft was when last seen
  int age_ = -1;          // frames drawn since the last hit; -1 when nothing shows
};

}  // namespace updraft
