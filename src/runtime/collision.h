// Overlap shapes and the broadphase. A shape follows its entity's sprite (or mask), scale and
// rotation: an oriented box, or a disc. The broadphase is a hashed uniform grid rebuilt each
// frame, so a frame's overlap work grows with the number of live entities, not its square.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "runtime/entity.h"
#include "runtime/geometry.h"
#include "runtime/sprite.h"

namespace updraft::rt {

struct Shape {
  bool present = false;
  bool disc = false;
  double cx = 0, cy = 0;  // centre
  double hx = 0, hy = 0;  // half extents along the box's own axes (disc: radius in hx)
  double ux = 1, uy = 0;  // the box's x axis; its y axis is (-uy, ux)
  double min_x = 0, min_y = 0, max_x = 0, max_y = 0;  // bounding box
};

// Made where it is used, from values computed apart and put together at the end: a shape
// zeroed first and then filled in field by field, as a call returns it, is copied from memory
// before those stores have landed, which stalls the frame's busiest loop.
[[gnu::always_inline]] inline Shape shape_of(const Entity& e, const SpriteRegistry& sprites) {
  const SpriteId id = e.mask != kNoSprite ? e.mask : e.sprite;
  if (id == kNoSprite) return Shape{};
  const SpriteInfo& info = sprites.info(id);
  // Box corners relative to the origin, scaled (a negative scale mirrors the box).
  double l = (info.box_l - info.origin_x) * e.xscale;
  double r = (info.box_r - info.origin_x) * e.xscale;
  double t = (info.box_t - info.origin_y) * e.yscale;
  double b = (info.box_b - info.origin_y) * e.yscale;
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  // Rotation is counterclockwise on screen with y down: the box's x axis turns to (cos, -sin).
  const SinCos turn = sin_cos_deg(e.image_angle);
  const double c = turn.cos, sn = turn.sin;
  const double ux = c, uy = -sn;
  const double mx = (l + r) / 2, my = (t + b) / 2;
  // The local y axis is (sin, cos) in scene coordinates.
  const double cx = e.x + mx * ux + my * sn;
  const double cy = e.y + mx * uy + my * c;
  double hx = (r - l) / 2, hy = (b - t) / 2;
  const bool present = hx > 0 && hy > 0;
  const bool disc = info.shape == ShapeKind::Disc;
  if (disc) hx = hy = std::min(hx, hy);
  const double ex = disc ? hx : std::fabs(hx * c) + std::fabs(hy * sn);
  const double ey = disc ? hx : std::fabs(hx * sn) + std::fabs(hy * c);
  return Shape{present, disc, cx, cy, hx, hy, ux, uy, cx - ex, cy - ey, cx + ex, cy + ey};
}
bool shapes_overlap(const Shape& a, const Shape& b);
inline bool bounding_boxes_meet(const Shape& a, const Shape& b) {
  return !(a.max_x < b.min_x || b.max_x < a.min_x || a.max_y < b.min_y || b.max_y < a.min_y);
}

// Candidate pairs come from entities sharing grid cells. Items are the indices of the shapes.
//
// The grid stays bounded in time and memory whatever a shape's size or position: a shape that
// would cover more than kMaxSpan cells along either axis, or lies beyond the grid's reach (or
// has no finite box at all), is kept apart on a short list that every query tests, and a query
// never walks more cells than the grid holds items.
class Broadphase {
 public:
  static constexpr int64_t kMaxSpan = 8;
  // How far from the origin, in cells, the grid reaches; every cell number fits an int64 with
  // room to spare, and every box inside it fits a float.
  static constexpr double kReach = 1099511627776.0;  // 2^40

  explicit Broadphase(double cell_size = 128) : inv_cell_(1 / cell_size) {}
  void build(const std::vector<Shape>& shapes) {
    build(shapes.data(), shapes.size(), sizeof(Shape));
  }
  // The same for shapes that sit `stride` bytes apart, each inside a larger record.
  void build(const Shape* first, size_t count, size_t stride);
  // Appends to `out` every item whose bounding box meets the shape's, once each, in increasing
  // item order (may hold false candidates: only the boxes were compared).
  void query(const Shape& s, std::vector<uint32_t>& out);

  // What the last build holds, for checking its bounds.
  struct Stats {
    size_t entries;  // (cell, item) pairs
    size_t buckets;
    size_t apart;  // items kept off the grid
    bool dense;
  };
  Stats stats() const { return {entries_.size(), starts_.size() - 1, apart_.size(), dense_}; }

 private:
  size_t bucket(int64_t cx, int64_t cy) const;
  void scan_all(const Shape& s, std::vector<uint32_t>& out) const;
  // Appends the bucket's items whose boxes meet the shape's.
  void scan_bucket(size_t b, const Shape& s, std::vector<uint32_t>& out) const;

  double inv_cell_;
  std::vector<uint32_t> starts_{0, 0};  // bucket -> first entry in entries_
  // A cell's entry: the item and its bounding box, small so that cells stay in cache.
  struct Entry {
    uint32_t item;
    float min_x, min_y, max_x, max_y;
  };
  std::vector<Entry> entries_;
  // An item on the grid: its first cell, how many more it covers along each axis (fewer than
  // kMaxSpan), and its entry, gathered once per build and read twice, so kept small.
  struct Span {
    int64_t x0, y0;
    Entry entry;
    uint8_t more_x, more_y;
  };
  std::vector<Span> spans_;
  // An item kept off the grid, with its box as it is.
  struct Apart {
    uint32_t item;
    double min_x, min_y, max_x, max_y;
  };
  std::vector<Apart> apart_;
  std::vector<uint32_t> stamp_;  // per item: last query that saw it
  std::vector<uint32_t> fill_;
  uint32_t query_id_ = 0;
  size_t mask_ = 0;
  bool dense_ = true;
  int64_t x0_ = 0, y0_ = 0, w_ = 1, h_ = 1;
};

}  // namespace updraft::rt
