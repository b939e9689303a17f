// The camera: which part of the scene the portrait screen shows, and the one mapping between
// scene points and screen pixels that the drawing and the finger both go through.
//
// The camera is a rectangle of the screen's size with its top-left corner at (L, T). At angle 0
// the screen shows that rectangle as it is. At angle 90 the rectangle is turned a quarter turn
// about its centre: the screen shows the scene `height` wide and `width` tall around that
// centre, turned counterclockwise, so that the scene's +x runs up the screen and its +y to the
// right. Any other angle shows the scene unturned.
#pragma once

#include "runtime/screen.h"

namespace updraft::rt {

struct Camera {
  double L = 0, T = 0;  // the rectangle's top-left corner
  double width = kScreenWidth, height = kScreenHeight;
  double angle = 0;  // 0, or 90: a quarter turn counterclockwise about the centre
  bool turned() const { return angle == 90; }
};

// A camera's mapping for one frame. Screen pixels count columns from the left edge and rows
// from the top edge.
class CameraView {
 public:
  explicit CameraView(const Camera& c);

  double screen_x(double x, double y) const { return turned_ ? y - oy_ : x - ox_; }
  double screen_y(double x, double y) const { return turned_ ? ox_ - x : y - oy_; }
  double scene_x(double sx, double sy) const { return turned_ ? ox_ - sy : ox_ + sx; }
  double scene_y(double sx, double sy) const { return turned_ ? oy_ + sx : oy_ + sy; }

  bool turned() const { return turned_; }
  // Degrees added to the counterclockwise angle of everything drawn: the camera's own turn.
  double turn() const { return turned_ ? 90 : 0; }

  // The scene rectangle the screen shows.
  double left() const { return turned_ ? ox_ - shown_w_ : ox_; }
  double top() const { return oy_; }
  double right() const { return turned_ ? ox_ : ox_ + shown_w_; }
  double bottom() const { return oy_ + shown_h_; }

 private:
  double ox_, oy_;  // the scene point at the screen's top-left corner
  double shown_w_, shown_h_;
  bool turned_;
};

// The camera that draws its picture moved by (dx, dy) screen pixels (right and down): a jolt of
// the drawing, which leaves the camera that play reads where it is.
Camera moved_on_screen(Camera c, double dx, double dy);

}  // namespace updraft::rt
