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

// An entity's twelve timers, in whole frames: given a positive value a timer counts down by one
// each frame and fires when it reaches zero; 0 is off. The world keeps them beside the entity,
// in one compact array, so the timer phase does not walk every entity's memory.
class Timers {
 public:
  int32_t& operator[](size_t n) { return t_[n]; }
  int32_t operator[](size_t n) const { return t_[n]; }
  int32_t* begin() { return t_; }
  int32_t* end() { return t_ + kTimerCount; }
  const int32_t* begin() const { return t_; }
  const int32_t* end() const { return t_ + kTimerCount; }
  void fill(int32_t v) {
    for (int32_t& t : *this) t = v;
  }
  void attach(int32_t* storage) { t_ = storage; }

 private:
  int32_t* t_ = nullptr;
};

// Where an entity is along its path; kept by the world beside the entity.
struct PathFollow {
  int32_t path = -1;    // PathId
  double position = 0;  // distance travelled along the current lap
  double speed = 0;
  double origin_x = 0, origin_y = 0;  // where the path's first point lies this lap
};

struct Entity {
  // Laid out by how often the frame loop touches each value: every phase reads the first cache
  // line. The kind's own fields and the timers live beside the entity.
  bool alive = true;  // false once destroyed or deactivated: no more handlers, not counted
  bool visible = true;
  bool on_path = false;  // following a path (the world keeps where along it)
  KindId kind = kNoKind;
  SpriteId sprite = kNoSprite;
  SpriteId mask = kNoSprite;  // overlap shape; the sprite's own when kNoSprite
  double x = 0, y = 0;

 private:
  double hspeed_ = 0, vspeed_ = 0;

 public:
  double image_angle = 0;
  double frame = 0;

  double frame_speed = 1;
  double depth = 0;

  double xscale = 1, yscale = 1;
  double alpha = 1;
  uint32_t tint = 0xffffff;
  Handle handle;
  uint64_t serial = 0;  // creation order within the run; drives every iteration order
  Timers timers;

  // Motion: horizontal and vertical speed, kept in step with speed and direction.
  double hspeed() const { return hspeed_; }
  double vspeed() const { return vspeed_; }
  double speed() const { return sim::hypot(hspeed_, vspeed_); }
  double direction() const { return direction_; }
  void set_hspeed(double v) { set_components(v, vspeed_); }
  void set_vspeed(double v) { set_components(hspeed_, v); }
  void set_speed(double s) { set_polar(s, direction_); }
  void set_direction(double d) { set_polar(speed(), d); }
  void set_motion(double dir, double spd) { set_polar(spd, dir); }
  // Heads for (tx, ty) at spd px per frame, replacing speed and direction.
  void move_towards(double tx, double ty, double spd) {
    set_polar(spd, point_direction(x, y, tx, ty));
  }
  void stop() { set_components(0, 0); }

  // Used by path following, which sets the direction of travel without a speed of its own.
  void set_path_heading(double dir) { direction_ = dir; }

  // The kind's own fields, by the kind's field enum. They live beside the entity, not in it,
  // so that the frame loop's passes over every entity stream less memory.
  double& operator[](int field) { return fields_[field]; }
  double operator[](int field) const { return fields_[field]; }
  double* fields() { return fields_; }
  const double* fields() const { return fields_; }
  void attach_fields(double* storage) { fields_ = storage; }

 private:
  void set_components(double h, double v);
  void set_polar(double s, double d);

  double direction_ = 0;
  double* fields_ = nullptr;
};

}  // namespace updraft::rt
