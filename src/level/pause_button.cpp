#include "level/pause_button.h"

namespace updraft::pause_button {

namespace {
constexpr double kScale = 0.6;  // of the 96 px button sprite
}  // namespace

bool hit(double screen_x, double screen_y) {
  const double dx = screen_x - kScreenX, dy = screen_y - kScreenY;
  return dx * dx + dy * dy <= kTouchRadius * kTouchRadius;
}

void draw(rt::World& w) {
  // The level's camera turns the band a quarter turn: screen (sx, sy) shows scene point
  // (L + 640 - sy, T + 160 + sx).
  const rt::Camera& cam = w.camera();
  w.draw_sprite(w.sprite_id("spr_boton_pausa"), 0, cam.L + 640 - kScreenY, cam.T + 160 + kScreenX,
                kScale, kScale, -90);
}

}  // namespace updraft::pause_button
