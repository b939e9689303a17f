// Reduce flashing: how the game draws its bright moments softer when the setting is on. The
// table, assets/sprites/flashes.txt, names the sprites whose frame 1 is a hit flash (drawn
// instead as frame 0 under a faint wash of frame 1) and the bright effects (lightning,
// explosions: drawn fainter). It acts on what a frame draws, after the frame, so play and
// the state hash are the same with the setting on or off.
#pragma once

#include <string>
#include <vector>

#include "runtime/draw_list.h"
#include "runtime/sprite.h"

namespace updraft {

class FlashSoftening {
 public:
  // Throws rt::LoadError naming the file and line: an unknown sprite, an unknown rule, a fade
  // that is no number from 0 to 1, a sprite listed with two rules of a kind.
  static FlashSoftening load(const std::string& file, const rt::SpriteRegistry& sprites);

  // Softens the frame's sprite commands in place.
  void apply(rt::DrawList& list);

 private:
  struct Rule {
    bool hit = false;  // frame 1 is the hit flash
    float fade = 1;    // times the alpha
  };
  std::vector<Rule> rules_;           // by sprite id
  std::vector<rt::DrawCmd> scratch_;  // kept from frame to frame, to spare allocating
};

// How much of the hit flash shows through with the setting on.
inline constexpr float kHitWash = 0.2f;

}  // namespace updraft
