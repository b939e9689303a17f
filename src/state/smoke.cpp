#include "state/smoke.h"

namespace updraft {
namespace {

constexpr int kPuffLife = 24;                     // frames a puff is drawn
constexpr double kStartRadius = 6, kGrowth = 14;  // px, at first and over its life
constexpr double kStartAlpha = 0.6;               // fading to nothing at the end

}  // namespace

void Smoke::puff(const rt::World& w, double x, double y, uint32_t colour) {
  if (w.drawing()) puffs_.push_back({x, y, 0, colour});
}

void Smoke::draw(rt::World& w) {
  if (!w.drawing()) {
    puffs_.clear();
    return;
  }
  size_t kept = 0;
  for (Puff& p : puffs_) {
    if (p.age >= kPuffLife) continue;
    const double t = static_cast<double>(p.age) / kPuffLife;
    w.draw_disc({p.x, p.y, kStartRadius + kGrowth * t, p.colour, kStartAlpha * (1 - t)});
    ++p.age;
    puffs_[kept++] = p;
  }
  puffs_.resize(kept);
}

}  // namespace updraft
