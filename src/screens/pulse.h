// The pulse of buttons, tiles and open plane panels: the x and y scale step between 1 and a
// minimum, shrinking first; `control` holds the direction (1 shrinking, 0 growing).
#pragma once

#include "runtime/entity.h"
#include "runtime/real.h"

namespace updraft {

inline void pulse(rt::Entity& e, double& control, double minimum, double step) {
  // The ends are snapped to exactly, so that the cycle never drifts however long it runs.
  if (rt::eq(e.xscale, 1)) {
    control = 1;
    e.xscale = e.yscale = 1;
  } else if (rt::eq(e.xscale, minimum)) {
    control = 0;
    e.xscale = e.yscale = minimum;
  }
  const double d = rt::truthy(control) ? -step : step;
  e.xscale += d;
  e.yscale += d;
}

}  // namespace updraft
