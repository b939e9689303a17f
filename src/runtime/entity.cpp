#include "runtime/entity.h"

#include <cmath>

namespace updraft::rt {

void Entity::set_components(double h, double v) {
  hspeed_ = h;
  vspeed_ = v;
  // A stopped entity keeps the direction it last had.
  if (h != 0 || v != 0) direction_ = point_direction(0, 0, h, v);
}

void Entity::set_polar(double s, double d) {
  d = std::fmod(d, 360.0);
  if (d < 0) d += 360.0;
  direction_ = d;
  hspeed_ = lengthdir_x(s, d);
  vspeed_ = lengthdir_y(s, d);
}

}  // namespace updraft::rt
