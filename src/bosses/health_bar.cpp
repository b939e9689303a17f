#include "bosses/health_bar.h"

#include <algorithm>

namespace updraft {
namespace {

// The still boss-level camera shows the scene's x = 1000 at the screen's top edge, x growing up
// the screen, and y across it from the left edge.
constexpr double kTopEdgeX = 1000;

// Where a bar lies on the screen, in screen pixels.
struct BarRows {
  double top, bottom;
};
constexpr BarRows kMainRows{30, 42};
constexpr BarRows kSecondRows{46, 54};
constexpr double kLeft = 70, kRight = 388;  // past the level's number, short of the pause button
constexpr double kPlate = 3;                // px of dark plate around the bar
constexpr double kPlateAlpha = 0.55;
constexpr double kRimAlpha = 0.8;

}  // namespace

rt::BarCmd health_bar(BarPlace place, double vida, double vida_max) {
  const BarRows rows = place == BarPlace::Main ? kMainRows : kSecondRows;
  const double share = vida_max > 0 ? std::clamp(vida / vida_max, 0.0, 1.0) : 0.0;
  return rt::BarCmd{.x1 = kTopEdgeX - rows.bottom,
                    .y1 = kLeft,
                    .x2 = kTopEdgeX - rows.top,
                    .y2 = kRight,
                    .fill = share,
                    .back = rt::colour::black,
                    .low = rt::colour::red,
                    .high = rt::colour::green,
                    .from_high = true,
                    .border = true};
}

void draw_health_bar(rt::World& w, BarPlace place, double vida, double vida_max) {
  const rt::BarCmd bar = health_bar(place, vida, vida_max);
  w.draw_rect(bar.x1 - kPlate, bar.y1 - kPlate, bar.x2 + kPlate, bar.y2 + kPlate, rt::colour::black,
              kPlateAlpha);
  w.draw_bar(bar);
  w.draw_rect(bar.x1 - 1, bar.y1 - 1, bar.x2 + 1, bar.y2 + 1, rt::colour::white, kRimAlpha, true);
}

}  // namespace updraft
