// How close a plan passes: the distance between two bounding boxes, the larger of the gaps along
// the two axes (0 or below once they touch). The course and the boss planners both judge by it.
#pragma once

#include <algorithm>

#include "runtime/collision.h"

namespace updraft {

inline double box_gap(const rt::Shape& a, const rt::Shape& b) {
  const double gx = std::max(a.min_x - b.max_x, b.min_x - a.max_x);
  const double gy = std::max(a.min_y - b.max_y, b.min_y - a.max_y);
  return std::max(gx, gy);
}

}  // namespace updraft
