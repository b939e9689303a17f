// The smoke effect: a puff at a point, beneath every entity, whose radius grows from 6 px toward
// 20 as it fades out over 24 frames. Puffs are only drawn: none changes play or the state hash, and
// a run that no host draws keeps none. A new scene starts without them.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/world.h"

namespace updraft {

class Smoke : public rt::FrameEffect {
 public:
  // A puff at scene point (x, y), first drawn in this frame.
  void puff(const rt::World& w, double x, double y, uint32_t colour);
  // Draws every puff at its age and ages it; the oldest ones go.
  void draw(rt::World& w) override;
  void scene_opened() override { puffs_.clear(); }

 private:
  struct Puff {
    double x, y;
    int age;  // frames drawn so far
    uint32_t colour;
  };
  std::vector<Puff> puffs_;
};

}  // namespace updraft
