// Overlap shapes and the broadphase. A shape follows its entity's sprite (or mask), scale and
// rotation: an oriented box, or a disc. The broadphase is a hashed uniform grid rebuilt each
// frame, so a frame's overlap work grows with the number of live entities, not its square.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/entity.h"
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

Shape shape_of(const Entity& e, const SpriteRegistry& sprites);
bool shapes_overlap(const Shape& a, const Shape& b);

// Candidate pairs come from entities sharing grid cells. Items are the indices of the shapes.
class Broadphase {
 public:
  explicit Broadphase(double cell_size = 128) : cell_(cell_size) {}
  void build(const std::vector<Shape>& shapes);
  // Appends to `out` every item whose bounding box meets the shape's, once each, in increasing
  // item order (may hold false candidates: only the boxes were compared).
  void query(const Shape& s, std::vector<uint32_t>& out);

 private:
  size_t bucket(int64_t cx, int64_t cy) const;

  double cell_;
  std::vector<uint32_t> starts_;  // bucket -> first entry in entries_
  // A cell's entry: the item and its bounding box, small so that cells stay in cache.
  struct Entry {
    uint32_t item;
    float min_x, min_y, max_x, max_y;
  };
  std::vector<Entry> entries_;
  // An item's cells and its entry, gathered once per build.
  struct Span {
    int64_t x0, x1, y0, y1;
    Entry entry;
  };
  std::vector<Span> spans_;
  std::vector<uint32_t> stamp_;  // per item: last query that saw it
  std::vector<uint32_t> fill_;
  uint32_t query_id_ = 0;
  size_t mask_ = 0;
  bool dense_ = false;
  int64_t x0_ = 0, y0_ = 0, w_ = 1, h_ = 1;
};

}  // namespace updraft::rt
