#include "level/pause_button.h"

#include "runtime/camera.h"

namespace updraft::pause_button {

namespace {
constexpr double kScale = 0.6;  // of the 96 px button sprite
}  // namespace

bool hit(double screen_x, double screen_y) {
  const double dx = screen_x - kScreenX, dy = screen_y - kScreenY;
  return dx * dx + dy * dy <= kTouchRadius * kTouchRadius;
}

void draw(rt::World& w) {
  // At its screen point whichever way the camera looks, and upright against the camera's turn.
  const rt::CameraView view(w.camera());
  w.draw_sprite(w.sprite_id("spr_boton_pausa"), 0, view.scene_x(kScreenX, kScreenY),
                view.scene_y(kScreenX, kScreenY), kScale, kScale, -view.turn());
}

}  // namespace updraft::pause_button
