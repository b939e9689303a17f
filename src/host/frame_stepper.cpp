/*
 * Turns the display frames a host reports into fixed logic frames, each fed one merged input, and
 * draws the result with overlay and adverts on top. The input of the last logic frame is kept,
 * since the next one's edges are worked out against it. Once the stop flag is set, no further
 * logic frame runs.
 */
#include "host/frame_stepper.h"

#include <utility>

#include "runtime/sdl/ad_placeholders.h"

namespace updraft::host {

FrameStepper::FrameStepper(Game& game, sdl::Renderer& renderer, sdl::AdvertStandIn& ads,
                           const InputScript& script, std::optional<uint64_t> frames,
                           std::unique_ptr<InputRecorder> recorder)
    : game_(game),
      renderer_(renderer),
      ads_(ads),
      script_(script),
      frames_(frames),
      recorder_(std::move(recorder)) {}

bool FrameStepper::begin_frame() {
  return renderer_.atlases().upload_ready();
}

bool FrameStepper::set_paused(bool paused, sdl::SdlAudio& audio) {
  return pause_.update(paused, audio, pointer_, clock_);
}

void FrameStepper::run(bool running, bool hold_ahead) {
  const int frames = clock_.frames(running && !stopped_);
  for (int i = 0; i < frames && !game_.ended() && !stopped_; ++i) {
    // Comes before next_input(), which takes the frame's input, so that the lift counts in this
    // same frame.
    if (ads_.interstitial_showing()) input_.lift_finger();
    given_ = with_edges(given_, next_input());
    game_.frame(given_);
    if (recorder_) recorder_->record(game_.ticks(), given_);
    ads_.advance_frame();
    ++logic_frames_;
    // With a limit of 100 and 98 frames done, a batch of 4 runs two: the loop condition drops the
    // rest.
    if (frames_ && logic_frames_ >= *frames_) stopped_ = true;
    if (!hold_ahead) continue;
    if (std::optional<AtlasHold::Ask> ask = atlas_hold_.update(game_)) {
      renderer_.atlases().hold(ask->hold, ask->free_others);
    }
  }
}

void FrameStepper::draw(const sdl::Letterbox& box, int out_w, int out_h) {
  renderer_.draw(game_.world().draw_list(), box);
  if (const rt::DrawList* panels = game_.overlay()) renderer_.draw_over(*panels, box);
  sdl::draw_ad_placeholders(renderer_, ads_, box, out_w, out_h);
  ++drawn_;
}

void FrameStepper::finish_recording() {
  if (!recorder_) return;
  // Moved out first, so that recorder_ is empty even if finish() throws, and a second call does
  // nothing.
  const auto recorder = std::move(recorder_);
  recorder->finish(game_.world().state_hash());
}

rt::Input FrameStepper::next_input() {
  rt::Input real = input_.take_frame();
  scripted_.next_frame();
  script_.apply(game_.ticks() + 1, scripted_);
  return real_over_scripted(real, scripted_);
}

}  // namespace updraft::host
