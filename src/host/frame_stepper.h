// What a host that shows the game does in each display frame, the same in the window and on the
// page: the input the host gathered (the real finger over the --input script), the logic frames
// the fixed clock allows (0 to kMaxCatchUp at exactly 60 a second), the stop after the frames
// asked for, the recording, the advert stand-in's frames, the atlases of the screens to come, and
// the pause. The host keeps its window or page: it hands its events to pointer(), says whether the
// game is shown, and draws when picture_ready().
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "app/atlas_order.h"
#include "app/game.h"
#include "app/input_recorder.h"
#include "app/input_script.h"
#include "runtime/input.h"
#include "runtime/sdl/advert_stand_in.h"
#include "runtime/sdl/fixed_step.h"
#include "runtime/sdl/input_collector.h"
#include "runtime/sdl/letterbox.h"
#include "runtime/sdl/pause_edge.h"
#include "runtime/sdl/pointer_events.h"
#include "runtime/sdl/renderer.h"
#include "runtime/sdl/sdl_audio.h"

namespace updraft::host {

class FrameStepper {
 public:
  // For a started game; `frames` logic frames run at most, or until the game ends without them.
  // The logic clock starts now: setting up is not time to catch up on.
  FrameStepper(Game& game, sdl::Renderer& renderer, sdl::AdvertStandIn& ads,
               const InputScript& script, std::optional<uint64_t> frames,
               std::unique_ptr<InputRecorder> recorder);

  // Where the host's mouse, touch and key events go.
  sdl::PointerEvents& pointer() { return pointer_; }

  // The start of a display frame: an atlas decoded in the background becomes a texture, one a
  // frame, so that no later screen stalls on its first. True when one did: a sprite the last
  // picture left out for want of it may now be drawn.
  bool begin_frame();
  // Whether the game is out of sight; true when it has just gone (the moment to save, since it
  // may never be shown again). See sdl::PauseEdge.
  bool set_paused(bool paused, sdl::SdlAudio& audio);
  // Runs the logic frames due now, none unless `running`. With `hold_ahead`, the atlases of the
  // screens to come are decoded in the background and the others freed; this is asked after each
  // logic frame, so that a new screen's first frame of its own is drawn with the old screen's
  // atlases already freed: the two never fill memory at once.
  void run(bool running, bool hold_ahead);
  // The most logic frames one display frame runs (sdl::kMaxCatchUp unless set).
  void catch_up_at_most(int frames) { clock_.set_cap(frames); }
  // The frame that opened a new screen drew the old one under the new one's camera and
  // backgrounds: the picture before stays up until the new screen has drawn a frame of its own.
  bool picture_ready() const { return game_.world().draw_list_current(); }
  // Draws the last logic frame with the advert placeholders over it, for the host to present.
  void draw(const sdl::Letterbox& box, int out_w, int out_h);

  // The frames asked for have run: no logic runs again.
  bool stopped() const { return stopped_; }
  uint64_t logic_frames() const { return logic_frames_; }
  uint64_t drawn_frames() const { return drawn_; }
  // Ends the recording where the game stopped; throws std::runtime_error when it could not be
  // written whole (the file is then removed).
  void finish_recording();

 private:
  rt::Input next_input();

  Game& game_;
  sdl::Renderer& renderer_;
  sdl::AdvertStandIn& ads_;
  const InputScript& script_;
  std::optional<uint64_t> frames_;
  std::unique_ptr<InputRecorder> recorder_;
  sdl::InputCollector input_;
  sdl::PointerEvents pointer_{input_};
  rt::Input scripted_;
  rt::Input given_;  // the input of the last logic frame
  sdl::LogicClock clock_;
  sdl::PauseEdge pause_;
  AtlasHold atlas_hold_;
  uint64_t logic_frames_ = 0, drawn_ = 0;
  bool stopped_ = false;
};

}  // namespace updraft::host
