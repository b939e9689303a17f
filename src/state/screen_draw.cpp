/*
 * Converts screen points to scene coordinates through a view of the current camera, then draws
 * with the world's ordinary calls. Texts and sprites also have the view's turn taken off their
 * angle.
 */
#include "state/screen_draw.h"

#include <utility>

#include "runtime/camera.h"
#include "state/text.h"

namespace updraft {

void draw_screen_rect(rt::World& w, double x1, double y1, double x2, double y2, uint32_t colour,
                      double alpha, bool outline) {
  const rt::CameraView view(w.camera());
  w.draw_rect(view.scene_x(x1, y1), view.scene_y(x1, y1), view.scene_x(x2, y2),
              view.scene_y(x2, y2), colour, alpha, outline);
}

void draw_screen_text(rt::World& w, rt::TextCmd text) {
  const rt::CameraView view(w.camera());
  // Both conversions need the original point, and text.x is overwritten before text.y is worked
  // out.
  const double sx = text.x, sy = text.y;
  text.x = view.scene_x(sx, sy);
  text.y = view.scene_y(sx, sy);
  text.angle -= view.turn();
  // The difference of two converted points gives the shadow's offset in scene terms, whichever way
  // the camera is turned.
  const double shadow_x = view.scene_x(sx + 2, sy + 2) - text.x;
  const double shadow_y = view.scene_y(sx + 2, sy + 2) - text.y;
  draw_shadowed(w, std::move(text), shadow_x, shadow_y);
}

void draw_screen_sprite(rt::World& w, rt::SpriteId sprite, double x, double y, double scale,
                        uint32_t tint, double alpha) {
  const rt::CameraView view(w.camera());
  w.draw_sprite(sprite, 0, view.scene_x(x, y), view.scene_y(x, y), scale, scale, -view.turn(), tint,
                alpha);
}

}  // namespace updraft
