// Fitting the 480 x 800 portrait screen into a window of any size: the largest scale that
// keeps its shape, centred, with black bars on the two long sides. Works in output pixels,
// which on a high-DPI display are more than the window's size in screen units.
//
// Sharp, here, means the picture is never a 480 x 800 image stretched afterwards: the renderer
// draws every sprite and text straight at the output's pixels and this scale (text rasterised at
// that size), and the screen area starts on a whole output pixel, so its edges never smear into
// the bars. The scale is not held to whole steps: a fullscreen 1920 x 1080 would then show the
// screen at 1x in a third of the height. At exactly 1x the backgrounds are copied pixel for
// pixel; at any other scale they, like the sprites, are filtered.
#pragma once

#include "runtime/screen.h"

namespace updraft::sdl {

using rt::kScreenHeight;
using rt::kScreenWidth;

struct Letterbox {
  double scale = 1;                         // output pixels per screen pixel
  int x = 0, y = 0;                         // top-left corner of the screen area, in output pixels
  int w = kScreenWidth, h = kScreenHeight;  // its size in output pixels
};

// The screen area inside an output of out_w x out_h pixels.
Letterbox fit_letterbox(int out_w, int out_h);

// An output pixel position as a point of the 480 x 800 screen; a point on a bar is pulled to
// the nearest edge of the screen, so a finger sliding off the picture keeps steering.
struct ScreenPoint {
  double x, y;
};
ScreenPoint output_to_screen(const Letterbox& box, double px, double py);

}  // namespace updraft::sdl
