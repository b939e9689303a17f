#include "runtime/collision.h"

#include <algorithm>
#include <cmath>

namespace updraft::rt {

Shape shape_of(const Entity& e, const SpriteRegistry& sprites) {
  Shape s;
  const SpriteId id = e.mask != kNoSprite ? e.mask : e.sprite;
  if (id == kNoSprite) return s;
  const SpriteInfo& info = sprites.info(id);
  // Box corners relative to the origin, scaled (a negative scale mirrors the box).
  double l = (info.box_l - info.origin_x) * e.xscale;
  double r = (info.box_r - info.origin_x) * e.xscale;
  double t = (info.box_t - info.origin_y) * e.yscale;
  double b = (info.box_b - info.origin_y) * e.yscale;
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  const double a = deg_to_rad(e.image_angle);
  // Rotation is counterclockwise on screen with y down: the box's x axis turns to (cos, -sin).
  const double c = std::cos(a), sn = std::sin(a);
  s.ux = c;
  s.uy = -sn;
  const double mx = (l + r) / 2, my = (t + b) / 2;
  // The local y axis is (sin, cos) in scene coordinates.
  s.cx = e.x + mx * s.ux + my * sn;
  s.cy = e.y + mx * s.uy + my * c;
  s.hx = (r - l) / 2;
  s.hy = (b - t) / 2;
  s.present = s.hx > 0 && s.hy > 0;
  if (info.shape == ShapeKind::Disc) {
    s.disc = true;
    s.hx = s.hy = std::min(s.hx, s.hy);
  }
  const double ex = s.disc ? s.hx : std::fabs(s.hx * c) + std::fabs(s.hy * sn);
  const double ey = s.disc ? s.hx : std::fabs(s.hx * sn) + std::fabs(s.hy * c);
  s.min_x = s.cx - ex;
  s.max_x = s.cx + ex;
  s.min_y = s.cy - ey;
  s.max_y = s.cy + ey;
  return s;
}

namespace {

bool box_box(const Shape& a, const Shape& b) {
  // Separating axes: the two axes of each box.
  const double axes[4][2] = {{a.ux, a.uy}, {-a.uy, a.ux}, {b.ux, b.uy}, {-b.uy, b.ux}};
  const double dx = b.cx - a.cx, dy = b.cy - a.cy;
  for (const auto& ax : axes) {
    const double dist = std::fabs(dx * ax[0] + dy * ax[1]);
    const double ra = a.hx * std::fabs(a.ux * ax[0] + a.uy * ax[1]) +
                      a.hy * std::fabs(-a.uy * ax[0] + a.ux * ax[1]);
    const double rb = b.hx * std::fabs(b.ux * ax[0] + b.uy * ax[1]) +
                      b.hy * std::fabs(-b.uy * ax[0] + b.ux * ax[1]);
    if (dist > ra + rb) return false;
  }
  return true;
}

bool disc_box(const Shape& d, const Shape& b) {
  const double dx = d.cx - b.cx, dy = d.cy - b.cy;
  // The disc's centre in the box's frame, clamped to the box: the nearest point.
  const double lx = dx * b.ux + dy * b.uy;
  const double ly = -dx * b.uy + dy * b.ux;
  const double nx = std::clamp(lx, -b.hx, b.hx);
  const double ny = std::clamp(ly, -b.hy, b.hy);
  return (lx - nx) * (lx - nx) + (ly - ny) * (ly - ny) <= d.hx * d.hx;
}

}  // namespace

bool shapes_overlap(const Shape& a, const Shape& b) {
  if (!a.present || !b.present) return false;
  if (a.max_x < b.min_x || b.max_x < a.min_x || a.max_y < b.min_y || b.max_y < a.min_y) {
    return false;
  }
  if (a.disc && b.disc) {
    const double r = a.hx + b.hx;
    return (a.cx - b.cx) * (a.cx - b.cx) + (a.cy - b.cy) * (a.cy - b.cy) <= r * r;
  }
  if (a.disc) return disc_box(a, b);
  if (b.disc) return disc_box(b, a);
  return box_box(a, b);
}

size_t Broadphase::bucket(int64_t cx, int64_t cy) const {
  if (dense_) {
    // Row-major cells: neighbours in the scene are neighbours in memory.
    cx = std::clamp<int64_t>(cx - x0_, 0, w_ - 1);
    cy = std::clamp<int64_t>(cy - y0_, 0, h_ - 1);
    return static_cast<size_t>(cy * w_ + cx);
  }
  uint64_t h = static_cast<uint64_t>(cx) * 0x9E3779B185EBCA87ULL ^
               static_cast<uint64_t>(cy) * 0xC2B2AE3D27D4EB4FULL;
  h ^= h >> 29;
  return static_cast<size_t>(h) & mask_;
}

void Broadphase::build(const std::vector<Shape>& shapes) {
  const size_t count = shapes.size();
  // One pass over the shapes takes what the grid needs of each (its cells and its box, rounded
  // outward so that boxes that meet in doubles also meet in floats) and the occupied field.
  spans_.resize(count);
  int64_t fx0 = 0, fy0 = 0, fx1 = 0, fy1 = 0;
  for (size_t i = 0; i < count; ++i) {
    const Shape& sh = shapes[i];
    Span& sp = spans_[i];
    sp.x0 = static_cast<int64_t>(std::floor(sh.min_x / cell_));
    sp.x1 = static_cast<int64_t>(std::floor(sh.max_x / cell_));
    sp.y0 = static_cast<int64_t>(std::floor(sh.min_y / cell_));
    sp.y1 = static_cast<int64_t>(std::floor(sh.max_y / cell_));
    sp.entry = {static_cast<uint32_t>(i), std::nextafter(static_cast<float>(sh.min_x), -INFINITY),
                std::nextafter(static_cast<float>(sh.min_y), -INFINITY),
                std::nextafter(static_cast<float>(sh.max_x), INFINITY),
                std::nextafter(static_cast<float>(sh.max_y), INFINITY)};
    if (i == 0 || sp.x0 < fx0) fx0 = sp.x0;
    if (i == 0 || sp.y0 < fy0) fy0 = sp.y0;
    if (i == 0 || sp.x1 > fx1) fx1 = sp.x1;
    if (i == 0 || sp.y1 > fy1) fy1 = sp.y1;
  }
  // Where the occupied cells form a compact field (the usual case) each cell is its own bucket,
  // laid out row by row; a few far-flung entities would make that field huge, so then cells are
  // hashed into a power of two of buckets at least twice the number of items.
  x0_ = fx0;
  y0_ = fy0;
  w_ = fx1 - fx0 + 1;
  h_ = fy1 - fy0 + 1;
  const double field = static_cast<double>(w_) * static_cast<double>(h_);
  dense_ = field <= 4.0 * static_cast<double>(count) + 1024;
  size_t n = 64;
  if (dense_) {
    n = static_cast<size_t>(field);
  } else {
    while (n < count * 2) n <<= 1;
    mask_ = n - 1;
  }
  starts_.assign(n + 1, 0);
  if (stamp_.size() < count) stamp_.resize(count, 0);
  // Counting sort of (bucket, item) pairs: two passes over the spans, linear in their number.
  auto for_cells = [&](const Span& sp, auto&& fn) {
    for (int64_t cx = sp.x0; cx <= sp.x1; ++cx) {
      for (int64_t cy = sp.y0; cy <= sp.y1; ++cy) fn(bucket(cx, cy));
    }
  };
  for (const Span& sp : spans_) for_cells(sp, [&](size_t b) { ++starts_[b + 1]; });
  for (size_t i = 1; i <= n; ++i) starts_[i] += starts_[i - 1];
  entries_.resize(starts_[n]);
  fill_.assign(starts_.begin(), starts_.end() - 1);
  for (const Span& sp : spans_) for_cells(sp, [&](size_t b) { entries_[fill_[b]++] = sp.entry; });
}

void Broadphase::query(const Shape& s, std::vector<uint32_t>& out) {
  ++query_id_;
  const auto x0 = static_cast<int64_t>(std::floor(s.min_x / cell_));
  const auto x1 = static_cast<int64_t>(std::floor(s.max_x / cell_));
  const auto y0 = static_cast<int64_t>(std::floor(s.min_y / cell_));
  const auto y1 = static_cast<int64_t>(std::floor(s.max_y / cell_));
  for (int64_t cx = x0; cx <= x1; ++cx) {
    for (int64_t cy = y0; cy <= y1; ++cy) {
      const size_t b = bucket(cx, cy);
      for (uint32_t i = starts_[b]; i < starts_[b + 1]; ++i) {
        const Entry& entry = entries_[i];
        // Only boxes that meet can overlap; this also drops entries of other cells that share
        // the bucket.
        if (entry.max_x < s.min_x || s.max_x < entry.min_x || entry.max_y < s.min_y ||
            s.max_y < entry.min_y) {
          continue;
        }
        if (stamp_[entry.item] != query_id_) {
          stamp_[entry.item] = query_id_;
          out.push_back(entry.item);
        }
      }
    }
  }
  std::sort(out.begin(), out.end());
}

}  // namespace updraft::rt
