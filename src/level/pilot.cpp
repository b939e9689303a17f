/*
 * Turns held keys and the stick into a point on the screen, kept in the craft's guia fields from
 * frame to frame. A touch clears it first; otherwise the point is placed if none is active, moved,
 * and returned as a scene position. An empty result means the keys steer nothing this frame.
 */
#include "level/pilot.h"

#include <algorithm>
#include <cmath>

#include "common/craft_fields.h"
#include "runtime/real.h"
#include "state/controls.h"

namespace updraft {

using namespace jugador;

std::optional<std::pair<double, double>> pilot_finger(rt::World& w, rt::Entity& e,
                                                      double follow_ahead) {
  const rt::Input& in = w.input();
  if (in.held || in.pressed) {
    e[guia] = 0;
    return std::nullopt;
  }
  double vx = static_cast<double>(in.stick_x) / rt::kStickSteps;
  double vy = static_cast<double>(in.stick_y) / rt::kStickSteps;
  vx += (steer_held(in, Heading::Right) ? 1 : 0) - (steer_held(in, Heading::Left) ? 1 : 0);
  vy += (steer_held(in, Heading::Down) ? 1 : 0) - (steer_held(in, Heading::Up) ? 1 : 0);
  if (!rt::truthy(e[guia])) {
    if (vx == 0 && vy == 0) return std::nullopt;
    const auto [sx, sy] = w.screen_at(e.x - follow_ahead, e.y);
    e[guia] = 1;
    e[guia_x] = sx;
    e[guia_y] = sy;
  }
  // Two keys at once, or a key with the stick, go no faster than one.
  const double length = std::sqrt(vx * vx + vy * vy);
  // Right and Down together give (1, 1), scaled to about (0.71, 0.71); a half-pushed stick stays
  // below one and keeps its slower pace.
  if (length > 1) {
    vx /= length;
    vy /= length;
  }
  const rt::Camera& c = w.camera();
  e[guia_x] = std::clamp(e[guia_x] + vx * kPilotSpeed, 0.0, c.width);
  e[guia_y] = std::clamp(e[guia_y] + vy * kPilotSpeed, 0.0, c.height);
  return w.scene_at(e[guia_x], e[guia_y]);
}

}  // namespace updraft
