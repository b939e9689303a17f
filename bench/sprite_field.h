// The sprites of the drawing benchmarks, the same for the game's renderer and for the raw SDL2
// loop it is measured against: `count` sprites from the game's atlases spread over a level's
// band, half of them at a random angle, laid out from a fixed seed.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/camera.h"
#include "runtime/sprite.h"

namespace updraft::bench {

// The level camera after set-up: L = 360, T = -160, turned.
inline constexpr rt::Camera kCamera{360, -160, 480, 800, 90};

struct FieldSprite {
  rt::SpriteId sprite;
  int frame;
  double x, y, angle;  // scene pixels, counterclockwise degrees
};

inline std::vector<FieldSprite> sprite_field(const rt::SpriteRegistry& reg, int count) {
  const char* names[] = {"spr_monedas",   "spr_roca",      "spr_jugador_disparo",
                         "spr_player_01", "spr_explosion", "spr_bomba_area"};
  uint32_t seed = 12345;
  auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
  std::vector<FieldSprite> out;
  for (int i = 0; i < count; ++i) {
    const rt::SpriteId id = reg.require(names[i % 6]);
    const int frame = static_cast<int>(next() % static_cast<uint32_t>(reg.info(id).frames));
    const rt::CameraView view(kCamera);  // showing 800 px along x, 480 across
    const double x = view.left() + next() % 800;
    const double y = view.top() + next() % 480;
    const double angle = i % 2 ? 0.0 : next() % 360;
    out.push_back({id, frame, x, y, angle});
  }
  return out;
}

}  // namespace updraft::bench
