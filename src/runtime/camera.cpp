#include "runtime/camera.h"

namespace updraft::rt {

// Turned, the screen's top-left corner shows the turned rectangle's front (+x) edge at its top
// (-y) corner: half the rectangle's height ahead of the centre and half its width above it.
CameraView::CameraView(const Camera& c)
    : ox_(c.turned() ? c.L + (c.width + c.height) / 2 : c.L),
      oy_(c.turned() ? c.T + (c.height - c.width) / 2 : c.T),
      shown_w_(c.turned() ? c.height : c.width),
      shown_h_(c.turned() ? c.width : c.height),
      turned_(c.turned()) {}

Camera moved_on_screen(Camera c, double dx, double dy) {
  // Turned, the screen's x is the scene's y and its y the scene's -x.
  if (c.turned()) {
    c.T -= dx;
    c.L += dy;
  } else {
    c.L -= dx;
    c.T -= dy;
  }
  return c;
}

}  // namespace updraft::rt
