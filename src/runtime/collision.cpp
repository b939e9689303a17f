#include "runtime/collision.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace updraft::rt {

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
  if (!a.present || !b.present || !bounding_boxes_meet(a, b)) return false;
  if (a.disc && b.disc) {
    const double r = a.hx + b.hx;
    return (a.cx - b.cx) * (a.cx - b.cx) + (a.cy - b.cy) * (a.cy - b.cy) <= r * r;
  }
  if (a.disc) return disc_box(a, b);
  if (b.disc) return disc_box(b, a);
  return box_box(a, b);
}

namespace {

// The float nearest below or above a double, so that boxes that meet in doubles also meet in
// floats. Only called for values well inside the float range, so a step of one in the bits is
// the next float toward the side wanted.
float float_below(double v) {
  const float f = static_cast<float>(v);
  if (static_cast<double>(f) <= v) return f;
  if (f == 0) return -std::numeric_limits<float>::denorm_min();
  const auto bits = std::bit_cast<uint32_t>(f);
  return std::bit_cast<float>(f > 0 ? bits - 1 : bits + 1);
}
float float_above(double v) {
  return -float_below(-v);
}

// Rounds toward minus infinity, for a value already known to lie well inside the int64 range.
int64_t floor_to_int(double t) {
  const auto i = static_cast<int64_t>(t);
  return i - (static_cast<double>(i) > t ? 1 : 0);
}

// A shape's box in cell units, not yet rounded: cell numbers are only made once in range.
struct CellBox {
  double x0, x1, y0, y1;
};

CellBox cells_of(const Shape& s, double inv_cell) {
  return {s.min_x * inv_cell, s.max_x * inv_cell, s.min_y * inv_cell, s.max_y * inv_cell};
}

bool boxes_meet(double ax0, double ay0, double ax1, double ay1, const Shape& b) {
  // Written so that a NaN anywhere counts as meeting: the exact test then has the last word.
  return !(ax1 < b.min_x || b.max_x < ax0 || ay1 < b.min_y || b.max_y < ay0);
}

}  // namespace

size_t Broadphase::bucket(int64_t cx, int64_t cy) const {
  if (dense_) {
    // Row-major cells: neighbours in the scene are neighbours in memory.
    return static_cast<size_t>((cy - y0_) * w_ + (cx - x0_));
  }
  uint64_t h = static_cast<uint64_t>(cx) * 0x9E3779B185EBCA87ULL ^
               static_cast<uint64_t>(cy) * 0xC2B2AE3D27D4EB4FULL;
  h ^= h >> 29;
  return static_cast<size_t>(h) & mask_;
}

void Broadphase::build(const Shape* first, size_t count, size_t stride) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(first);
  // One pass over the shapes takes what the grid needs of each (its cells and its box, rounded
  // outward to floats) and the occupied field; shapes too wide or too far go apart.
  spans_.clear();
  apart_.clear();
  int64_t fx0 = 0, fy0 = 0, fx1 = 0, fy1 = 0;
  for (size_t i = 0; i < count; ++i) {
    const Shape& sh = *reinterpret_cast<const Shape*>(bytes + i * stride);
    const auto item = static_cast<uint32_t>(i);
    const CellBox c = cells_of(sh, inv_cell_);
    // Written so that NaN fails it.
    const bool in_reach = c.x0 >= -kReach && c.x1 <= kReach && c.y0 >= -kReach && c.y1 <= kReach;
    int64_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    if (in_reach) {
      x0 = floor_to_int(c.x0);
      x1 = floor_to_int(c.x1);
      y0 = floor_to_int(c.y0);
      y1 = floor_to_int(c.y1);
    }
    if (!in_reach || x1 - x0 >= kMaxSpan || y1 - y0 >= kMaxSpan) {
      apart_.push_back({item, sh.min_x, sh.min_y, sh.max_x, sh.max_y});
      continue;
    }
    if (spans_.empty() || x0 < fx0) fx0 = x0;
    if (spans_.empty() || y0 < fy0) fy0 = y0;
    if (spans_.empty() || x1 > fx1) fx1 = x1;
    if (spans_.empty() || y1 > fy1) fy1 = y1;
    spans_.push_back({x0,
                      y0,
                      {item, float_below(sh.min_x), float_below(sh.min_y), float_above(sh.max_x),
                       float_above(sh.max_y)},
                      static_cast<uint8_t>(x1 - x0),
                      static_cast<uint8_t>(y1 - y0)});
  }
  // Where the occupied cells form a compact field (the usual case) each cell is its own bucket,
  // laid out row by row; a few far-flung entities would make that field huge, so then cells are
  // hashed into a power of two of buckets at least twice the number of items.
  const size_t placed = spans_.size();
  x0_ = fx0;
  y0_ = fy0;
  w_ = fx1 - fx0 + 1;
  h_ = fy1 - fy0 + 1;
  const double field = static_cast<double>(w_) * static_cast<double>(h_);
  dense_ = field <= 4.0 * static_cast<double>(placed) + 1024;
  size_t n = 64;
  if (dense_) {
    n = static_cast<size_t>(field);
  } else {
    while (n < placed * 2) n <<= 1;
    mask_ = n - 1;
  }
  starts_.assign(n + 1, 0);
  if (stamp_.size() < count) stamp_.resize(count, 0);
  // Counting sort of (bucket, item) pairs: two passes over the spans, linear in their number.
  auto for_cells = [&](const Span& sp, auto&& fn) {
    for (int64_t cx = sp.x0; cx <= sp.x0 + sp.more_x; ++cx) {
      for (int64_t cy = sp.y0; cy <= sp.y0 + sp.more_y; ++cy) fn(bucket(cx, cy));
    }
  };
  for (const Span& sp : spans_) for_cells(sp, [&](size_t b) { ++starts_[b + 1]; });
  for (size_t i = 1; i <= n; ++i) starts_[i] += starts_[i - 1];
  entries_.resize(starts_[n]);
  fill_.assign(starts_.begin(), starts_.end() - 1);
  for (const Span& sp : spans_) for_cells(sp, [&](size_t b) { entries_[fill_[b]++] = sp.entry; });
}

void Broadphase::scan_all(const Shape& s, std::vector<uint32_t>& out) const {
  for (const Span& sp : spans_) {
    const Entry& e = sp.entry;
    if (boxes_meet(e.min_x, e.min_y, e.max_x, e.max_y, s)) out.push_back(e.item);
  }
}

void Broadphase::query(const Shape& s, std::vector<uint32_t>& out) {
  const size_t first = out.size();
  for (const Apart& a : apart_) {
    if (boxes_meet(a.min_x, a.min_y, a.max_x, a.max_y, s)) out.push_back(a.item);
  }
  // Only the occupied field holds entries, so the query's cells are cut to it (one beyond each
  // edge, which leaves an empty range), in double, before they become whole numbers.
  const CellBox c = cells_of(s, inv_cell_);
  if (std::isnan(c.x0) || std::isnan(c.x1) || std::isnan(c.y0) || std::isnan(c.y1)) {
    scan_all(s, out);
  } else {
    const auto lo_x = static_cast<double>(x0_), hi_x = static_cast<double>(x0_ + w_ - 1);
    const auto lo_y = static_cast<double>(y0_), hi_y = static_cast<double>(y0_ + h_ - 1);
    const int64_t x0 = floor_to_int(std::clamp(c.x0, lo_x, hi_x + 1));
    const int64_t x1 = floor_to_int(std::clamp(c.x1, lo_x - 1, hi_x));
    const int64_t y0 = floor_to_int(std::clamp(c.y0, lo_y, hi_y + 1));
    const int64_t y1 = floor_to_int(std::clamp(c.y1, lo_y - 1, hi_y));
    if (x0 > x1 || y0 > y1) {
      // Nothing on the grid is near.
    } else if (static_cast<double>(x1 - x0 + 1) * static_cast<double>(y1 - y0 + 1) >
               static_cast<double>(spans_.size())) {
      scan_all(s, out);  // a query wider than the grid is full: every item once is cheaper
    } else if (dense_ && x0 == x1 && y0 == y1) {
      // One cell of its own: it lists each item once, in item order, so the answer needs
      // neither stamps nor sorting.
      scan_bucket(bucket(x0, y0), s, out);
      if (apart_.empty()) return;
    } else {
      if (++query_id_ == 0) {
        // The stamps wrapped: start them afresh so that none looks seen.
        std::fill(stamp_.begin(), stamp_.end(), 0);
        query_id_ = 1;
      }
      const size_t from = out.size();
      for (int64_t cx = x0; cx <= x1; ++cx) {
        for (int64_t cy = y0; cy <= y1; ++cy) scan_bucket(bucket(cx, cy), s, out);
      }
      // Items listed in several of these cells are kept once.
      size_t kept = from;
      for (size_t i = from; i < out.size(); ++i) {
        if (stamp_[out[i]] != query_id_) {
          stamp_[out[i]] = query_id_;
          out[kept++] = out[i];
        }
      }
      out.resize(kept);
    }
  }
  std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
}

void Broadphase::scan_bucket(size_t b, const Shape& s, std::vector<uint32_t>& out) const {
  // The box and the bucket's range in locals: the compiler cannot tell that appending to `out`
  // leaves them alone.
  const double min_x = s.min_x, min_y = s.min_y, max_x = s.max_x, max_y = s.max_y;
  const Entry* entry = entries_.data() + starts_[b];
  const Entry* end = entries_.data() + starts_[b + 1];
  for (; entry != end; ++entry) {
    // Only boxes that meet can overlap; this also drops entries of other cells that share the
    // bucket. Written so that a NaN anywhere counts as meeting.
    const bool apart = (entry->max_x < min_x) | (max_x < entry->min_x) | (entry->max_y < min_y) |
                       (max_y < entry->min_y);
    if (!apart) out.push_back(entry->item);
  }
}

}  // namespace updraft::rt
