// SDL's mouse, touch, key and game pad events as the game's finger, keys and stick, the same in
// every host: the left mouse button and the first touch steer (the mouse copies SDL makes of
// touches would count twice, and later touches are ignored), each game key goes down and up
// once, and the pads come and go as they are plugged (see GamePads).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>

#include "runtime/sdl/game_pads.h"
#include "runtime/sdl/input_collector.h"
#include "runtime/sdl/letterbox.h"

namespace updraft::sdl {

class PointerEvents {
 public:
  explicit PointerEvents(InputCollector& input) : input_(input) {}

  // Takes a mouse, touch, key or pad event into the collector; false for any other event. Mouse
  // positions are in `window`'s units, touches in fractions of its `out_w` x `out_h` output, in
  // which `box` places the screen. Every press first asks `press_taken`: when it takes the press
  // (a tap that closes an interstitial), the game never sees it.
  bool handle(const SDL_Event& e, SDL_Window* window, const Letterbox& box, int out_w, int out_h,
              const std::function<bool()>& press_taken);

  // The host lost the finger (paused): it lifts where it is, and only a new touch steers again;
  // held keys go up and the stick is let go.
  void lift();

 private:
  enum class Kind { Down, Move, Up };
  void finger_at(Kind kind, const Letterbox& box, double out_x, double out_y,
                 const std::function<bool()>& press_taken);

  InputCollector& input_;
  GamePads pads_{input_};
  int64_t touch_ = -1;  // the touch that acts as the finger, -1 for none
};

}  // namespace updraft::sdl
