// The world: the entities of the running scene and the frame loop that drives them.
//
// One frame, in this order (World::step):
//   1. timers that ran down, for each entity in creation order; timers of one entity that run
//      down together fire in increasing number;
//   2. every per-frame update;
//   3. motion: speeds, or along a path; then the background layers scroll;
//   4. overlap handlers of every pair of overlapping entities whose kinds react to each other;
//   5. animation: frames advance by their frame speed, and animation-end handlers run;
//   6. draw, in depth order (higher depth first, so lower depth draws over it);
//   7. destroyed entities are swept, and a requested scene change takes effect.
// Each phase visits the entities that were alive when it began; one made during a phase first
// acts in the next phase. A destroyed or deactivated entity keeps its memory until the sweep, so
// a handler that destroys its own entity runs to its end, but from the moment it is destroyed it
// gets no further handler call, is skipped by every later phase, is not counted or listed, and
// its handle no longer resolves.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/collision.h"
#include "runtime/draw_list.h"
#include "runtime/input.h"
#include "runtime/kind.h"
#include "runtime/path.h"
#include "runtime/platform.h"
#include "runtime/random.h"
#include "runtime/scene.h"
#include "runtime/screen.h"
#include "runtime/user_context.h"

namespace updraft::rt {

struct SceneChange {
  uint64_t frame;
  std::string scene;
};

// FNV-1a over the bytes of the simulation state.
class Hasher {
 public:
  void bytes(const void* data, size_t n);
  void real(double v) { bytes(&v, sizeof v); }
  void integer(int64_t v) { bytes(&v, sizeof v); }
  void text(const std::string& s) {
    integer(static_cast<int64_t>(s.size()));
    bytes(s.data(), s.size());
  }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 0xcbf29ce484222325ULL;
};

class World;

// Something the game draws every frame that is no entity of its own (a trail of puffs, say),
// kept by the game. The world calls it at the end of every draw phase, after the entities'
// drawing, whether or not a host draws, and when a scene opens.
class FrameEffect {
 public:
  virtual ~FrameEffect() = default;
  virtual void draw(World& w) = 0;
  virtual void scene_opened() = 0;
};

struct Registries {
  KindRegistry* kinds = nullptr;
  SpriteRegistry* sprites = nullptr;
  PathRegistry* paths = nullptr;
  SceneRegistry* scenes = nullptr;
};

class World {
 public:
  World(Registries registries, Platform platform, uint64_t seed);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // ---- The host's side -------------------------------------------------------------------
  void start(const std::string& first_scene);  // opens the first scene
  void step(const Input& input);               // runs one frame
  const DrawList& draw_list() const { return draw_list_; }
  // The same, for a host that touches the drawing up before it shows it: the commands are made
  // anew by every step and no handler reads them back.
  DrawList& draw_list() { return draw_list_; }
  // Whether a host draws the frames (on unless turned off). With none, what would be drawn is
  // not gathered: draw handlers still run, in order, so the game goes the same either way.
  void set_drawing(bool on) { drawing_ = on; }
  bool drawing() const { return drawing_; }
  bool ended() const { return ended_; }
  uint64_t frame() const { return frame_; }
  uint64_t state_hash() const;
  const std::vector<SceneChange>& scene_log() const { return scene_log_; }
  // Whether the draw list shows the scene on show. Not after a frame that ended by opening a
  // new scene: the list then holds the old scene's drawing under the new one's camera and
  // backgrounds, which a host had better not show.
  bool draw_list_current() const {
    return frame_ == 0 || scene_log_.empty() || scene_log_.back().frame != frame_;
  }

  // ---- Entities --------------------------------------------------------------------------
  // Makes an entity of `kind` at (x, y) and runs its creation handler before returning.
  Entity& create(KindId kind, double x, double y);
  Entity& create(const std::string& kind, double x, double y) {
    return create(kind_id(kind), x, y);
  }
  // Runs the destruction handler and takes the entity out of play. Destroying twice does nothing.
  void destroy(Entity& e);
  // Takes the entity out of play for the rest of the scene, without its destruction handler.
  void deactivate(Entity& e);
  // Runs the old kind's destruction handler, then becomes `kind` in place and runs its creation.
  void change_kind(Entity& e, KindId kind);
  // Runs the creation handler of the entity's parent kind (from within its own).
  void run_parent_create(Entity& e);

  Entity* get(Handle h);
  // Every live entity of `kind` or of a kind descending from it, in creation order. `fn` may
  // create, destroy and change entities; those made during the walk are not visited, and none is
  // visited twice.
  template <class Fn>
  void for_each(KindId kind, Fn&& fn);
  bool exists(KindId kind) const { return count(kind) > 0; }
  int count(KindId kind) const;
  // The earliest made live entity of the kind, or null.
  Entity* first(KindId kind) {
    FirstFound& f = first_found_[static_cast<size_t>(kind)];
    if (f.changes != roster_changes_) f = {roster_changes_, find_first(kind)};
    return f.entity;
  }
  size_t live_count() const { return live_; }
  int live_count_of_exact_kind(KindId kind) const {
    return alive_by_kind_[static_cast<size_t>(kind)];
  }

  // ---- Motion ----------------------------------------------------------------------------
  // Follows `path` from where the entity stands, at `speed` px per frame, lap after lap.
  void path_start(Entity& e, PathId path, double speed);
  void path_end(Entity& e);  // leaves the path where it is, standing still
  // How far along its path the entity is, within the current lap.
  double path_position(const Entity& e) { return e.on_path ? path_of(e).position : 0; }

  // ---- Scenes and camera -----------------------------------------------------------------
  // Takes effect at the end of this frame. Throws std::out_of_range for an unknown scene.
  void goto_scene(const std::string& name);
  void restart_scene();
  void end_game() { ended_ = true; }
  bool scene_exists(const std::string& name) const;
  const std::string& scene_name() const { return scene_; }
  double scene_width() const { return scene_width_; }
  double scene_height() const { return scene_height_; }
  Camera& camera() { return draw_list_.camera; }
  const Camera& camera() const { return draw_list_.camera; }
  std::array<BackgroundLayer, kBackgroundLayers>& backgrounds() { return draw_list_.backgrounds; }

  // ---- Input -----------------------------------------------------------------------------
  const Input& input() const { return input_; }
  // The finger's position in scene coordinates, through the camera and its turn.
  double touch_x() const;
  double touch_y() const;
  // A screen point in scene coordinates, as the finger's is, and back.
  std::pair<double, double> scene_at(double screen_x, double screen_y) const;
  std::pair<double, double> screen_at(double x, double y) const;
  // Whether the scene point lies inside the entity's overlap shape.
  bool point_in(const Entity& e, double x, double y) const;

  // ---- Drawing (from draw handlers) ------------------------------------------------------
  void draw_self(const Entity& e);
  void draw_sprite(SpriteId sprite, double frame, double x, double y, double xscale = 1,
                   double yscale = 1, double angle = 0, uint32_t tint = colour::white,
                   double alpha = 1);
  void draw_rect(double x1, double y1, double x2, double y2, uint32_t colour, double alpha = 1,
                 bool outline = false);
  void draw_text(TextCmd cmd);
  void draw_bar(const BarCmd& bar);
  // A soft disc over the background layers and beneath everything else drawn this frame.
  void draw_disc(const DiscCmd& disc);

  // ---- Services --------------------------------------------------------------------------
  Random& rng() { return rng_; }
  Platform& platform() { return platform_; }
  const KindRegistry& kinds() const { return *reg_.kinds; }
  KindId kind_id(const std::string& name) const { return reg_.kinds->id(name); }
  const Kind& kind_of(const Entity& e) const { return reg_.kinds->kind(e.kind); }
  const SpriteRegistry& sprites() const { return *reg_.sprites; }
  SpriteId sprite_id(const std::string& name) const { return reg_.sprites->require(name); }
  const PathRegistry& paths() const { return *reg_.paths; }

  // The game's own state, reachable from every handler.
  void set_user(UserContext* user) { user_ = user; }
  UserContext* user() const { return user_; }
  // Adds the game's own state to the state hash.
  void set_hash_hook(std::function<void(Hasher&)> hook) { hash_hook_ = std::move(hook); }
  // The effect is the caller's, and must outlive the world's frames.
  void add_effect(FrameEffect* effect) { effects_.push_back(effect); }

 private:
  static constexpr size_t kChunk = 1024;
  Entity& slot(uint32_t index) { return chunks_[index / kChunk][index % kChunk]; }
  const Entity& slot(uint32_t index) const { return chunks_[index / kChunk][index % kChunk]; }
  uint32_t allocate();
  Entity& spawn(KindId kind, double x, double y, const Placement* placed);
  void take_out_of_play(Entity& e);
  void open_scene(const std::string& name);
  void run_timers();
  void run_steps();
  void run_motion();
  void follow_path(Entity& e);
  static void wrap_laps(PathFollow& pf, const Path& p);
  void run_overlaps();
  void run_animation();
  bool animate(Entity& e);  // true when it ran an animation-end handler
  void gather_drawn();
  // Whether the draw phase visits the entity: with no host drawing, only kinds that run a draw
  // handler of their own, since a sprite drawn for nobody changes nothing.
  bool drawn(const Entity& e) const {
    return e.alive && e.visible && (drawing_ || draws_itself_[static_cast<size_t>(e.kind)]);
  }
  std::vector<uint8_t> draws_itself_;  // per kind: whether it has a draw handler of its own
  void run_draw();
  void sweep();

  Registries reg_;
  Platform platform_;
  Random rng_;
  UserContext* user_ = nullptr;
  std::function<void(Hasher&)> hash_hook_;
  std::vector<FrameEffect*> effects_;

  std::vector<std::unique_ptr<Entity[]>> chunks_;
  std::vector<std::unique_ptr<double[]>> field_chunks_;  // kMaxFields per slot
  std::vector<std::unique_ptr<PathFollow[]>> path_chunks_;
  std::vector<std::unique_ptr<int32_t[]>> timer_chunks_;  // kTimerCount per slot
  double* fields_of(uint32_t index) {
    return &field_chunks_[index / kChunk][(index % kChunk) * kMaxFields];
  }
  int32_t* timers_of(uint32_t index) {
    return &timer_chunks_[index / kChunk][(index % kChunk) * kTimerCount];
  }
  PathFollow& path_of(const Entity& e) {
    return path_chunks_[e.handle.index / kChunk][e.handle.index % kChunk];
  }
  std::vector<uint32_t> free_;
  std::vector<uint32_t> order_;  // live slots in creation order (dead ones until the sweep)
  // Slots per exact kind, in creation order (dead and changed ones until the sweep), and how often
  // each list had an entry put in its middle, so a walk over it knows to find its place again.
  std::vector<std::vector<uint32_t>> by_kind_;
  std::vector<uint32_t> by_kind_inserts_;
  void list_in_kind(KindId kind, uint32_t index);
  // The first position in a kind's list whose entity was made as `serial` or later.
  size_t kind_list_from(KindId kind, uint64_t serial);
  std::vector<int> alive_by_kind_;
  // Kinds whose list holds an entry that is dead or changed away, for the sweep, once each.
  std::vector<KindId> stale_kinds_;
  std::vector<bool> stale_;
  void mark_stale(KindId kind);
  std::vector<std::vector<KindId>> family_;  // each kind and every kind descending from it
  // Counts every entity made, taken out of play or changed in kind: while it stands still, no
  // kind's earliest live entity can change, so first() answers again from its last answer.
  uint64_t roster_changes_ = 0;
  struct FirstFound {
    uint64_t changes = UINT64_MAX;  // roster_changes_ when found; none yet
    Entity* entity = nullptr;
  };
  std::vector<FirstFound> first_found_;  // per kind
  Entity* find_first(KindId kind);
  size_t live_ = 0;
  uint64_t next_serial_ = 0;
  bool any_dead_ = false;

  Input input_;
  uint64_t frame_ = 0;
  bool ended_ = false;
  std::string scene_;
  std::string pending_scene_;
  double scene_width_ = kScreenWidth, scene_height_ = kScreenHeight;
  std::vector<SceneChange> scene_log_;

  DrawList draw_list_;
  bool drawing_ = true;

  struct DrawItem {
    double depth;
    uint32_t slot;
  };
  std::vector<DrawItem> draw_order_;

  // Scratch space of the overlap phase, kept to avoid allocating every frame.
  Broadphase broadphase_;
  // An entity that some kind reacts to, as the motion phase left it: its shape, slot and kind in
  // one record, since an overlap test reads all three of a partner that may be far off in memory.
  struct Item {
    Item() = default;
    // The shape is made in the item itself, with no copy to wait on, and in the motion walk,
    // with no call.
    [[gnu::always_inline]] Item(const Entity& e, const SpriteRegistry& sprites, uint32_t at)
        : shape(shape_of(e, sprites)), slot(at), kind(e.kind) {}
    Shape shape;
    uint32_t slot = 0;
    KindId kind = kNoKind;
  };
  // This frame's items are the first item_count_: the storage only grows, so that an item is
  // made over one already there instead of appended, which takes a call.
  std::vector<Item> items_;
  size_t item_count_ = 0;
  void build_grid() { broadphase_.build(&items_.data()->shape, item_count_, sizeof(Item)); }
  // Entities whose kind reacts to another, with their own item when they are one and their kind
  // as the motion phase left it, in order.
  struct Querier {
    uint32_t slot;
    uint32_t own_item;
    KindId kind;
  };
  std::vector<Querier> queriers_;
  std::vector<uint32_t> candidates_;
  // A querier with few possible partners (many pickups that look for one player) tests them
  // all instead of asking the grid, which is then only built when some querier needs it.
  static constexpr size_t kFewPartners = 16;
  // About what building the grid costs per item, in tests of one partner.
  static constexpr size_t kDirectTestsPerItem = 16;
  std::vector<std::vector<KindId>> partner_kinds_;    // per kind: the kinds it reacts to
  std::vector<std::vector<uint32_t>> items_of_kind_;  // this frame's items, in creation order
  std::vector<KindId> kinds_with_items_;              // whose list above is not empty
  // Both are worked out at most once a frame, when first needed: each knows the overlap phase
  // it was made for, counted by overlap_pass_, so a new frame needs no resetting of them.
  struct PartnerCount {
    uint64_t pass;
    size_t items;
  };
  std::vector<PartnerCount> partner_items_;  // per kind
  // The box around every item of the kinds a kind reacts to, worked out as above: a querier whose
  // box lies wholly beyond it meets none of them, which it can tell without looking at any.
  struct PartnerBox {
    uint64_t pass;
    double min_x, min_y, max_x, max_y;
  };
  std::vector<PartnerBox> partner_boxes_;  // per kind
  const PartnerBox& partner_box(KindId kind) {
    const PartnerBox& b = partner_boxes_[static_cast<size_t>(kind)];
    return b.pass == overlap_pass_ ? b : box_partners(kind);
  }
  const PartnerBox& box_partners(KindId kind);
  // Whether the shape's box meets no box the partner box holds (bounding_boxes_meet, for all).
  bool meets_no_partner(const Shape& s, KindId kind) {
    const PartnerBox& b = partner_box(kind);
    return s.max_x < b.min_x || b.max_x < s.min_x || s.max_y < b.min_y || b.max_y < s.min_y;
  }
  std::vector<std::vector<uint32_t>> gathered_;  // per kind with several partner kinds
  std::vector<uint64_t> gathered_in_;            // per kind: the pass gathered_ holds
  uint64_t overlap_pass_ = 0;
  size_t partner_item_count(KindId kind) {
    const PartnerCount& c = partner_items_[static_cast<size_t>(kind)];
    return c.pass == overlap_pass_ ? c.items : count_partner_items(kind);
  }
  size_t count_partner_items(KindId kind);
  const std::vector<uint32_t>& partners_of(KindId kind);
  // Whether a querier of the kind asks the grid, once the grid is in use this frame.
  bool uses_grid(KindId kind);
  // `candidates` is read while handlers run, so it is never a list they can change: a
  // frame's gathered partners, or the grid's answer for this querier.
  void meet_candidates(const std::vector<uint32_t>& candidates, const Querier& q, Entity& self,
                       const Kind& k, const Shape& asked);
  // A querier's shape where it is no item of its own, and where a handler moved it: kept here,
  // as one querier meets its candidates at a time, since a local one would be cleared for every
  // querier.
  Shape made_, moved_;
  bool grid_built_ = false;
  // What an entity's overlap shape is made from: the same values make the same shape.
  struct ShapeInputs {
    uint64_t x, y, angle, xscale, yscale;  // the bits, so that equal means the same
    SpriteId sprite, mask;
    static ShapeInputs of(const Entity& e) {
      return {std::bit_cast<uint64_t>(e.x),
              std::bit_cast<uint64_t>(e.y),
              std::bit_cast<uint64_t>(e.image_angle),
              std::bit_cast<uint64_t>(e.xscale),
              std::bit_cast<uint64_t>(e.yscale),
              e.sprite,
              e.mask};
    }
    friend bool operator==(const ShapeInputs&, const ShapeInputs&) = default;
  };
  // A querier looked up ahead of its turn: its shape then, what it was made from, and what the
  // grid found near it.
  struct Ahead {
    bool queried = false;
    Shape shape;
    ShapeInputs from{};
    std::vector<uint32_t> candidates;
  };
  static constexpr size_t kLookahead = 4;
  std::array<Ahead, kLookahead> ahead_;
  void look_ahead(const Querier& q, Ahead& a);
  static bool same_box(const Shape& a, const Shape& b) {
    auto bits = [](double v) { return std::bit_cast<uint64_t>(v); };
    return bits(a.min_x) == bits(b.min_x) && bits(a.min_y) == bits(b.min_y) &&
           bits(a.max_x) == bits(b.max_x) && bits(a.max_y) == bits(b.max_y);
  }
};

template <class Fn>
void World::for_each(KindId kind, Fn&& fn) {
  // One cursor per kind of the family; each step visits the earliest made entity among them.
  struct Cursor {
    KindId kind;
    size_t at;
    uint32_t inserts;
  };
  constexpr size_t kInline = 16;
  const std::vector<KindId>& family = family_[static_cast<size_t>(kind)];
  std::array<Cursor, kInline> inline_cursors;
  std::vector<Cursor> more_cursors;
  Cursor* cursors = inline_cursors.data();
  if (family.size() > kInline) {
    more_cursors.resize(family.size());
    cursors = more_cursors.data();
  }
  size_t n = 0;
  for (KindId k : family) {
    if (alive_by_kind_[static_cast<size_t>(k)] == 0) continue;
    cursors[n++] = {k, 0, by_kind_inserts_[static_cast<size_t>(k)]};
  }
  const uint64_t made_before = next_serial_;  // later entities were made during the walk
  while (n > 0) {
    Entity* next = nullptr;
    Cursor* from = nullptr;
    for (size_t c = 0; c < n; ++c) {
      const std::vector<uint32_t>& list = by_kind_[static_cast<size_t>(cursors[c].kind)];
      while (cursors[c].at < list.size()) {
        Entity& e = slot(list[cursors[c].at]);
        if (e.serial >= made_before) {
          cursors[c].at = list.size();
        } else if (!e.alive || e.kind != cursors[c].kind) {
          ++cursors[c].at;
        } else {
          if (!next || e.serial < next->serial) {
            next = &e;
            from = &cursors[c];
          }
          break;
        }
      }
    }
    if (!next) return;
    ++from->at;
    const uint64_t visited = next->serial;
    fn(*next);
    for (size_t c = 0; c < n; ++c) {
      const uint32_t inserts = by_kind_inserts_[static_cast<size_t>(cursors[c].kind)];
      if (inserts == cursors[c].inserts) continue;
      cursors[c].inserts = inserts;
      cursors[c].at = kind_list_from(cursors[c].kind, visited + 1);
    }
  }
}

}  // namespace updraft::rt
