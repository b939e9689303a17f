/*
 * Computes where the screen sits in the output, and maps output points back by undoing that offset
 * and scale.
 */
#include "runtime/sdl/letterbox.h"

#include <algorithm>
#include <cmath>

namespace updraft::sdl {

Letterbox fit_letterbox(int out_w, int out_h) {
  Letterbox box;
  // The default box has scale 1, so output_to_screen can still divide by it.
  if (out_w <= 0 || out_h <= 0) return box;
  box.scale = std::min(static_cast<double>(out_w) / kScreenWidth,
                       static_cast<double>(out_h) / kScreenHeight);
  // An output of 1920 x 1080 gives scale 1.35, so 648 x 1080 at x 636.
  box.w = std::min(out_w, static_cast<int>(std::lround(kScreenWidth * box.scale)));
  box.h = std::min(out_h, static_cast<int>(std::lround(kScreenHeight * box.scale)));
  box.x = (out_w - box.w) / 2;
  box.y = (out_h - box.h) / 2;
  return box;
}

ScreenPoint output_to_screen(const Letterbox& box, double px, double py) {
  const double sx = (px - box.x) / box.scale;
  const double sy = (py - box.y) / box.scale;
  return {std::clamp(sx, 0.0, static_cast<double>(kScreenWidth)),
          std::clamp(sy, 0.0, static_cast<double>(kScreenHeight))};
}

}  // namespace updraft::sdl
