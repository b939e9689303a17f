// An entity: an instance of an object kind with the common values every kind has, twelve timers,
// and the kind's own fields (named by each kind's field enum).
#pragma once

#include <array>
#include <cstdint>

#include "runtime/geometry.h"
#include "runtime/sprite.h"

namespace updraft::rt {

using KindId = int32_t;
inline constexpr KindId kNoKind = -1;

// Refers to an entity across frames: a slot and the generation that slot had when it was made.
struct Handle {
  uint32_t index = UINT32_MAX;
  uint32_t generation = 0;
  bool valid() const { return index != UINT32_MAX; }
  friend bool operator==(const Handle&, const Handle&) = default;
};

inline constexpr int kTimerCount = 12;
inline constexpr int kMaxFields = 16;

enum class PathEnd { Stop, Restart, Continue, Reverse };

struct PathFollow {
  int32_t path = -1;  // PathId, -1 when not on a path
  double position = 0;  // distance travelled along the current lap
  double speed = 0;
  double origin_x = 0, origin_y = 0;  // where the path's first point lies this lap
};

struct Entity {
  Handle handle;
  KindId kind = kNoKind;
  uint64_t serial = 0;  // creation order within the run; drives every iteration order

  double x = 0, y = 0;
  double xstart = 0, ystart = 0;
  double image_angle = 0;
  SpriteId sprite = kNoSprite;
  SpriteId mask = kNoSprite;  // overlap shape; the sprite's own when kNoSprite
  double frame = 0;
  double frame_speed = 1;
  double xscale = 1, yscale = 1;
  double alpha = 1;
  uint32_t tint = 0xffffff;
  double depth = 0;
  bool visible = true;

  std::array<int32_t, kTimerCount> timers{};
  PathFollow path;
  std::array<double, kMaxFields> f{};  // the kind's own fields

  bool alive = true;  // false once destroyed or deactivated: no more handlers, not counted

  // Motion: horizontal and vertical speed, kept in step with speed and direction.
  double hspeed() const { return hspeed_; }
  double vspeed() const { return vspeed_; }
  double speed() const { return speed_; }
  double direction() const { return direction_; }
  void set_hspeed(double v) { set_components(v, vspeed_); }
  void set_vspeed(double v) { set_components(hspeed_, v); }
  void set_speed(double s) { set_polar(s, direction_); }
  void set_direction(double d) { set_polar(speed_, d); }
  void set_motion(double dir, double spd) { set_polar(spd, dir); }
  // Heads for (tx, ty) at spd px per frame, replacing speed and direction.
  void move_towards(double tx, double ty, double spd) {
    set_polar(spd, point_direction(x, y, tx, ty));
  }
  void stop() { set_components(0, 0); }

  // Used by path following, which sets the direction of travel without a speed of its own.
  void set_path_heading(double dir, double spd) {
    direction_ = dir;
    speed_ = spd;
  }

  double& operator[](int field) { return f[static_cast<size_t>(field)]; }
  double operator[](int field) const { return f[static_cast<size_t>(field)]; }

 private:
  void set_components(double h, double v);
  void set_polar(double s, double d);

  double hspeed_ = 0, vspeed_ = 0;
  double speed_ = 0, direction_ = 0;
};

}  // namespace updraft::rt
