/*
 * Routes SDL events to the input collector. Pads are asked first; then mouse and touch become one
 * finger in screen coordinates through finger_at, and key codes become engine keys. touch_ holds
 * the id of the finger being followed and is negative when there is none.
 */
#include "runtime/sdl/pointer_events.h"

#include <algorithm>

#include "runtime/sdl/game_keys.h"

namespace updraft::sdl {

bool PointerEvents::handle(const SDL_Event& e, SDL_Window* window, const Letterbox& box, int out_w,
                           int out_h, const std::function<bool()>& press_taken) {
  if (pads_.handle(e)) return true;
  // Mouse positions come in window units; the picture is laid out in output pixels.
  int win_w = 1, win_h = 1;
  SDL_GetWindowSize(window, &win_w, &win_h);
  // A window 500 wide with an output of 1000 gives kx 2. Touch positions are fractions of the
  // window, so they are multiplied by the output size directly.
  const double kx = static_cast<double>(out_w) / std::max(1, win_w);
  const double ky = static_cast<double>(out_h) / std::max(1, win_h);
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL can also report a touch as a mouse event; taking both would handle the same touch
      // twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      finger_at(e.type == SDL_MOUSEBUTTONDOWN ? Kind::Down : Kind::Up, box, e.button.x * kx,
                e.button.y * ky, press_taken);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      finger_at(Kind::Move, box, e.motion.x * kx, e.motion.y * ky, press_taken);
      break;
    case SDL_FINGERDOWN:
      // A second finger is ignored until the first one lifts.
      if (touch_ >= 0) break;
      touch_ = e.tfinger.fingerId;
      finger_at(Kind::Down, box, e.tfinger.x * out_w, e.tfinger.y * out_h, press_taken);
      break;
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      if (e.tfinger.fingerId != touch_) break;
      finger_at(e.type == SDL_FINGERUP ? Kind::Up : Kind::Move, box, e.tfinger.x * out_w,
                e.tfinger.y * out_h, press_taken);
      if (e.type == SDL_FINGERUP) touch_ = -1;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      rt::Key key;
      if (e.key.repeat || !game_key(e.key.keysym.sym, &key)) break;
      if (e.type == SDL_KEYDOWN) {
        input_.key_down(key);
      } else {
        input_.key_up(key);
      }
      break;
    }
    default:
      return false;
  }
  // Each break above ends here, so an ignored key repeat or second finger still counts as handled.
  return true;
}

void PointerEvents::lift() {
  input_.lift_finger();
  input_.lift_keys();
  pads_.forget_held();
  // Frees the slot for a new touch, as the old finger's release may not come.
  touch_ = -1;
}

void PointerEvents::finger_at(Kind kind, const Letterbox& box, double out_x, double out_y,
                              const std::function<bool()>& press_taken) {
  const ScreenPoint p = output_to_screen(box, out_x, out_y);
  if (kind == Kind::Down) {
    // A press taken here does not reach the collector, which then drops the matching release if no
    // other press is open.
    if (press_taken && press_taken()) return;
    input_.finger_down(p.x, p.y);
  } else if (kind == Kind::Move) {
    input_.finger_move(p.x, p.y);
  } else {
    input_.finger_up(p.x, p.y);
  }
}

}  // namespace updraft::sdl
