#include "bosses/health_bar.h"

#include <algorithm>

namespace updraft {

rt::BarCmd health_bar(BarPlace place, double vida, double vida_max) {
  // In scene coordinates: a strip across the whole band (y 0 to 480) at the band's front edge.
  const double x2 = place == BarPlace::Main ? 1000 : 995;
  const double share = vida_max > 0 ? std::clamp(vida / vida_max, 0.0, 1.0) : 0.0;
  return rt::BarCmd{.x1 = x2 - 5,
                    .y1 = 0,
                    .x2 = x2,
                    .y2 = 480,
                    .fill = share,
                    .back = rt::colour::black,
                    .low = rt::colour::red,
                    .high = rt::colour::green,
                    .from_high = true,
                    .border = true};
}

}  // namespace updraft
