#include "level/course_gen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "level/nivel.h"
#include "runtime/random.h"

namespace updraft {
namespace {

constexpr double kBandTop = 480;
constexpr double kEdge = 30;            // hazards and coins keep this far from the band's sides
constexpr double kFirstSegment = 1300;  // the opening stretch ahead of the craft stays clear
constexpr double kRunOut = 700;         // clear stretch before the finish marker
constexpr double kCraftStart = 400;     // the craft's x at the level's start
// A moving rock (hazards/rocks.cpp) starts toward larger y at 2 px a frame and turns back once
// beyond 0..460, checking before it moves.
constexpr double kMovingSpeed = 2, kMovingTop = 460;
constexpr int kGateWindow = 24;  // frames either side of the craft's passing kept free

// Whether a moving rock laid at y stays out of the band lo..hi from frame `from` to frame `to`.
bool stays_out(double y, double lo, double hi, int from, int to) {
  double v = kMovingSpeed;
  for (int t = 1; t <= to; ++t) {
    if (y < 0 || y > kMovingTop) v = -v;
    y += v;
    if (t >= from && y > lo && y < hi) return false;
  }
  return true;
}

// Builds one course: each segment lays its entities from x and returns where it ends.
class CourseBuilder {
 public:
  CourseBuilder(int level, double difficulty)
      : rng_(0x75706472616674ULL + static_cast<uint64_t>(level)), d_(difficulty) {}

  rt::SceneDef build(const std::string& name, double length) {
    def_.name = name;
    def_.width = length;
    def_.height = kBandTop;
    set_backgrounds();
    put("obj_nivel", 0, 0);
    double x = kFirstSegment;
    while (x < length - kRunOut) {
      x = segment(x) + rng_.real(140, 260) - 80 * d_;
    }
    put("obj_meta", length - 100, kBandTop / 2);
    return def_;
  }

 private:
  void set_backgrounds() {
    def_.backgrounds[0] = {"bg_1", true, 0, 0, 0, 0};
    def_.backgrounds[1] = {"bg_3", true, 0, 200, 0, 0};
    def_.backgrounds[2] = {"bg_3", true, 0, 0, 0, 0};
  }

  void put(const char* kind, double x, double y) {
    rt::Placement p;
    p.kind = kind;
    p.x = std::round(x);
    p.y = std::round(y);
    def_.placements.push_back(p);
  }

  double lane() { return static_cast<double>(rng_.irange(static_cast<int>(kEdge), 450)); }

  // Chooses a segment; hazards weigh more as the levels go on.
  double segment(double x) {
    const int roll = static_cast<int>(rng_.irange(0, 99));
    if (roll < 22 - 10 * d_) return coins(x);
    if (roll < 40) return gate(x);
    if (roll < 55) return scatter(x);
    if (roll < 62) return crate(x);
    if (roll < 68) return webs(x);
    if (roll < 76) return bombs(x);
    if (roll < 85) return enemies(x);
    if (roll < 92) return lightning(x);
    return solid(x);
  }

  // A line or a wave of coins.
  double coins(double x) {
    const int n = static_cast<int>(rng_.irange(6, 10));
    const double y0 = rng_.real(80, 400);
    const double amp = rng_.irange(0, 1) == 1 ? rng_.real(30, 70) : 0;
    for (int i = 0; i < n; ++i) {
      put("obj_monedas", x + 45 * i, std::clamp(y0 + amp * std::sin(i * 0.6), kEdge, 450.0));
    }
    return x + 45 * n;
  }

  // A wall of plain rocks across the band with one gap, coins through the gap.
  double gate(double x) {
    const double gap = 170 - 50 * d_;
    const double centre = rng_.real(kEdge + gap / 2, kBandTop - kEdge - gap / 2);
    // Rocks move from the level's start: a moving one whose bounce would carry it into the gap
    // while the craft flies through (in its usual place, 40 px ahead of L) stands still instead.
    const int passing = static_cast<int>((x - kCraftStart) / nivel::kScroll);
    for (double y = 20; y <= 460; y += 55) {
      if (std::fabs(y - centre) < gap / 2) continue;
      const bool moving =
          rng_.irange(0, 4) < 1 + 2 * d_ && stays_out(y, centre - gap / 2, centre + gap / 2,
                                                      passing - kGateWindow, passing + kGateWindow);
      put(moving ? "obj_roca_movimiento" : "obj_roca", x, y);
    }
    for (int i = 0; i < 3; ++i) put("obj_monedas", x - 60 + 60 * i, centre);
    return x + 60;
  }

  // Loose rocks over a stretch, never closer than 90 px to one another.
  double scatter(double x) {
    const int n = static_cast<int>(rng_.irange(3, 5 + static_cast<int>(4 * d_)));
    std::vector<std::pair<double, double>> placed;
    for (int i = 0; i < n; ++i) {
      for (int attempt = 0; attempt < 8; ++attempt) {
        const double rx = x + rng_.real(0, 420), ry = lane();
        const bool clear = std::none_of(placed.begin(), placed.end(), [&](const auto& p) {
          return std::hypot(p.first - rx, p.second - ry) < 90;
        });
        if (!clear) continue;
        placed.emplace_back(rx, ry);
        const int kind = static_cast<int>(rng_.irange(0, 9));
        put(kind < 6 ? "obj_roca" : kind < 8 ? "obj_roca_giratoria" : "obj_roca_360_peque", rx, ry);
        break;
      }
    }
    return x + 420;
  }

  double crate(double x) {
    const double y = rng_.real(100, 380);
    put("obj_caja_powerups", x + 150, y);
    for (int i = 0; i < 4; ++i) put("obj_monedas", x + 40 * i, y);
    return x + 200;
  }

  double webs(double x) {
    const int n = static_cast<int>(rng_.irange(1, 2));
    for (int i = 0; i < n; ++i) put("obj_web", x + 200 * i, lane());
    return x + 200 * n;
  }

  double bombs(double x) {
    const int n = static_cast<int>(rng_.irange(1, 2 + static_cast<int>(2 * d_)));
    for (int i = 0; i < n; ++i) put("obj_bomba_area", x + 120 * i, lane());
    return x + 120 * n;
  }

  double enemies(double x) {
    if (d_ > 0.3 && rng_.irange(0, 2) == 0) {
      put("obj_enemigo_02", x, rng_.real(100, 380));
      return x + 500;
    }
    const int n = static_cast<int>(rng_.irange(1, 2 + static_cast<int>(d_)));
    for (int i = 0; i < n; ++i) put("obj_enemigo_01", x + 160 * i, lane());
    return x + 160 * n;
  }

  double lightning(double x) {
    const int n = static_cast<int>(rng_.irange(1, 1 + static_cast<int>(2 * d_)));
    for (int i = 0; i < n; ++i) put("obj_advertencia_rayo", x + 260 * i, rng_.real(50, 430));
    return x + 260 * n;
  }

  // Indestructible rocks: a pair with a wide gap, or one bouncing across the band.
  double solid(double x) {
    if (rng_.irange(0, 1) == 0) {
      put("obj_roca_360_vertical", x, lane());
      return x + 200;
    }
    const double centre = rng_.real(160, 320);
    put("obj_roca_360", x, centre - 120);
    put("obj_roca_360", x, centre + 120);
    return x + 120;
  }

  rt::Random rng_;
  double d_;  // difficulty, 0 for the first levels up to 1
  rt::SceneDef def_;
};

}  // namespace

std::string level_scene_name(int level) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "room_nivel_%03d", level);
  return buf;
}

rt::SceneDef generate_course(int level) {
  const double difficulty = std::clamp(level / 100.0, 0.0, 1.0);
  const double length = std::min(7000.0 + 50.0 * level, 13000.0);
  return CourseBuilder(level, difficulty).build(level_scene_name(level), length);
}

rt::SceneDef boss_placeholder(int level) {
  rt::SceneDef def;
  def.name = level_scene_name(level);
  def.width = 800;
  def.height = kBandTop;
  rt::Placement p;
  p.kind = "obj_nivel";
  def.placements.push_back(p);
  return def;
}

}  // namespace updraft
