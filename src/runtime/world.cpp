#include "runtime/world.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

namespace updraft::rt {
namespace {

int frame_in_strip(double frame, int frames) {
  // Animation keeps almost every frame inside its strip already, where the wrap below is the
  // identity, so that case skips the library remainder.
  if (frame >= 0 && frame < frames) return static_cast<int>(frame);
  // The frame wraps into the strip in double, where any value has a remainder; only then is it
  // cast. A frame that is not a number shows the first.
  double wrapped = std::fmod(std::floor(frame), frames);
  if (wrapped < 0) wrapped += frames;
  return std::isnan(wrapped) ? 0 : static_cast<int>(wrapped);
}

}  // namespace

void Hasher::bytes(const void* data, size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) {
    h_ ^= p[i];
    h_ *= 0x100000001b3ULL;
  }
}

World::World(Registries registries, Platform platform, uint64_t seed)
    : reg_(registries), platform_(platform), rng_(seed) {
  if (!reg_.kinds->finalized()) reg_.kinds->finalize(*reg_.sprites);
  const size_t n = reg_.kinds->size();
  by_kind_.resize(n);
  by_kind_inserts_.assign(n, 0);
  alive_by_kind_.assign(n, 0);
  family_.resize(n);
  partner_kinds_.resize(n);
  items_of_kind_.resize(n);
  partner_items_.assign(n, {0, 0});
  partner_boxes_.assign(n, {0, 0, 0, 0, 0});
  gathered_.resize(n);
  gathered_in_.assign(n, 0);
  stale_.assign(n, false);
  first_found_.resize(n);
  for (size_t k = 0; k < n; ++k) {
    const Kind& kind = reg_.kinds->kind(static_cast<KindId>(k));
    draws_itself_.push_back(kind.def.draw ? 1 : 0);
    for (size_t other = 0; other < n; ++other) {
      if (kind.overlap_with[other]) partner_kinds_[k].push_back(static_cast<KindId>(other));
    }
    for (size_t d = 0; d < n; ++d) {
      if (reg_.kinds->is_a(static_cast<KindId>(d), static_cast<KindId>(k))) {
        family_[k].push_back(static_cast<KindId>(d));
      }
    }
  }
}

World::~World() = default;

// ---- Entities ------------------------------------------------------------------------------

uint32_t World::allocate() {
  if (!free_.empty()) {
    const uint32_t i = free_.back();
    free_.pop_back();
    return i;
  }
  const auto i = static_cast<uint32_t>(chunks_.size() * kChunk);
  chunks_.push_back(std::make_unique<Entity[]>(kChunk));
  field_chunks_.push_back(std::make_unique<double[]>(kChunk * kMaxFields));
  path_chunks_.push_back(std::make_unique<PathFollow[]>(kChunk));
  timer_chunks_.push_back(std::make_unique<int32_t[]>(kChunk * kTimerCount));
  for (uint32_t j = 1; j < kChunk; ++j) free_.push_back(i + kChunk - j);
  return i;
}

Entity& World::create(KindId kind, double x, double y) {
  return spawn(kind, x, y, nullptr);
}

Entity& World::spawn(KindId kind, double x, double y, const Placement* placed) {
  const uint32_t index = allocate();
  Entity& e = slot(index);
  const uint32_t generation = e.handle.generation + 1;
  e = Entity{};
  double* fields = fields_of(index);
  std::fill(fields, fields + kMaxFields, 0.0);
  e.attach_fields(fields);
  e.timers.attach(timers_of(index));
  e.timers.fill(0);
  e.handle = {index, generation};
  e.kind = kind;
  e.serial = next_serial_++;
  e.x = x;
  e.y = y;
  const Kind& k = reg_.kinds->kind(kind);
  e.sprite = k.sprite;
  e.depth = k.def.depth;
  e.visible = k.def.visible;
  if (placed) {
    // A layout's angle and scale hold before the creation handler runs, which may change them.
    e.image_angle = placed->angle;
    e.xscale = placed->xscale;
    e.yscale = placed->yscale;
  }
  ++roster_changes_;
  order_.push_back(index);
  by_kind_[static_cast<size_t>(kind)].push_back(index);
  ++alive_by_kind_[static_cast<size_t>(kind)];
  ++live_;
  if (k.def.create) k.def.create(*this, e);
  return e;
}

void World::take_out_of_play(Entity& e) {
  e.alive = false;
  ++roster_changes_;
  --alive_by_kind_[static_cast<size_t>(e.kind)];
  --live_;
  any_dead_ = true;
  mark_stale(e.kind);
}

void World::mark_stale(KindId kind) {
  const auto k = static_cast<size_t>(kind);
  if (stale_[k]) return;
  stale_[k] = true;
  stale_kinds_.push_back(kind);
}

void World::destroy(Entity& e) {
  if (!e.alive) return;
  take_out_of_play(e);
  const Kind& k = reg_.kinds->kind(e.kind);
  if (k.def.destroy) k.def.destroy(*this, e);
}

void World::deactivate(Entity& e) {
  if (e.alive) take_out_of_play(e);
}

void World::change_kind(Entity& e, KindId kind) {
  if (!e.alive) return;
  const Kind& old_kind = reg_.kinds->kind(e.kind);
  if (old_kind.def.destroy) old_kind.def.destroy(*this, e);
  if (!e.alive) return;  // its destruction handler removed it for good
  --alive_by_kind_[static_cast<size_t>(e.kind)];
  mark_stale(e.kind);
  ++roster_changes_;
  e.kind = kind;
  ++alive_by_kind_[static_cast<size_t>(kind)];
  list_in_kind(kind, e.handle.index);
  any_dead_ = true;  // the old kind's list now holds a stale entry for the sweep
  // The new kind starts afresh at the same place: its own look, no motion, no timers.
  const Kind& k = reg_.kinds->kind(kind);
  e.sprite = k.sprite;
  e.mask = kNoSprite;
  e.depth = k.def.depth;
  e.visible = k.def.visible;
  e.frame = 0;
  e.frame_speed = 1;
  e.image_angle = 0;
  e.xscale = e.yscale = e.alpha = 1;
  e.tint = colour::white;
  e.stop();
  e.on_path = false;
  e.timers.fill(0);
  std::fill(e.fields(), e.fields() + kMaxFields, 0.0);
  if (k.def.create) k.def.create(*this, e);
}

void World::list_in_kind(KindId kind, uint32_t index) {
  // Kind lists stay in creation order, so "the first of a kind" is the earliest made. An entity
  // changed back to a kind it left this frame still has its entry there, in the right place.
  const size_t at = kind_list_from(kind, slot(index).serial);
  std::vector<uint32_t>& list = by_kind_[static_cast<size_t>(kind)];
  if (at < list.size() && list[at] == index) return;
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), index);
  ++by_kind_inserts_[static_cast<size_t>(kind)];
}

size_t World::kind_list_from(KindId kind, uint64_t serial) {
  const std::vector<uint32_t>& list = by_kind_[static_cast<size_t>(kind)];
  const auto it = std::lower_bound(list.begin(), list.end(), serial,
                                   [&](uint32_t i, uint64_t s) { return slot(i).serial < s; });
  return static_cast<size_t>(it - list.begin());
}

void World::run_parent_create(Entity& e) {
  const Kind& k = reg_.kinds->kind(e.kind);
  if (k.parent == kNoKind) return;
  const Kind& parent = reg_.kinds->kind(k.parent);
  if (parent.def.create) parent.def.create(*this, e);
}

Entity* World::get(Handle h) {
  if (!h.valid() || h.index / kChunk >= chunks_.size()) return nullptr;
  Entity& e = slot(h.index);
  return e.alive && e.handle.generation == h.generation ? &e : nullptr;
}

int World::count(KindId kind) const {
  int n = 0;
  for (KindId k : family_[static_cast<size_t>(kind)]) n += alive_by_kind_[static_cast<size_t>(k)];
  return n;
}

Entity* World::find_first(KindId kind) {
  Entity* best = nullptr;
  for (KindId k : family_[static_cast<size_t>(kind)]) {
    if (alive_by_kind_[static_cast<size_t>(k)] == 0) continue;
    for (uint32_t i : by_kind_[static_cast<size_t>(k)]) {
      Entity& e = slot(i);
      if (e.alive && e.kind == k) {
        if (!best || e.serial < best->serial) best = &e;
        break;
      }
    }
  }
  return best;
}

// ---- Motion --------------------------------------------------------------------------------

void World::path_start(Entity& e, PathId path, double speed) {
  const Path& p = reg_.paths->path(path);
  PathFollow& pf = path_of(e);
  pf.path = path;
  pf.position = 0;
  pf.speed = speed;
  pf.origin_x = e.x - p.points.front().x;
  pf.origin_y = e.y - p.points.front().y;
  e.on_path = true;
}

void World::path_end(Entity& e) {
  e.on_path = false;
  e.stop();
}

// ---- Scenes --------------------------------------------------------------------------------

void World::start(const std::string& first_scene) {
  open_scene(first_scene);
}

void World::goto_scene(const std::string& name) {
  pending_scene_ = name;
}

void World::restart_scene() {
  pending_scene_ = scene_;
}

bool World::scene_exists(const std::string& name) const {
  return reg_.scenes->has(name);
}

void World::open_scene(const std::string& name) {
  const SceneDef& def = reg_.scenes->get(name, *reg_.kinds, *reg_.sprites);
  // Entities end with their scene, without their destruction handlers; persistent kinds stay.
  for (uint32_t i : order_) {
    Entity& e = slot(i);
    if (e.alive && !reg_.kinds->kind(e.kind).def.persistent) take_out_of_play(e);
  }
  sweep();
  for (FrameEffect* effect : effects_) effect->scene_opened();
  scene_ = name;
  scene_width_ = def.width;
  scene_height_ = def.height;
  draw_list_.camera = Camera{};
  draw_list_.backgrounds = def.backgrounds;
  scene_log_.push_back({frame_, name});
  for (const Placement& p : def.placements) spawn(reg_.kinds->id(p.kind), p.x, p.y, &p);
}

// ---- Input ---------------------------------------------------------------------------------

double World::touch_x() const {
  return scene_at(input_.screen_x, input_.screen_y).first;
}

double World::touch_y() const {
  return scene_at(input_.screen_x, input_.screen_y).second;
}

std::pair<double, double> World::scene_at(double screen_x, double screen_y) const {
  const CameraView view(draw_list_.camera);
  return {view.scene_x(screen_x, screen_y), view.scene_y(screen_x, screen_y)};
}

std::pair<double, double> World::screen_at(double x, double y) const {
  const CameraView view(draw_list_.camera);
  return {view.screen_x(x, y), view.screen_y(x, y)};
}

bool World::point_in(const Entity& e, double x, double y) const {
  Shape point;
  point.present = true;
  point.disc = true;
  point.cx = point.min_x = point.max_x = x;
  point.cy = point.min_y = point.max_y = y;
  point.hx = point.hy = 0.0001;
  return shapes_overlap(shape_of(e, *reg_.sprites), point);
}

// ---- The frame -----------------------------------------------------------------------------

void World::step(const Input& input) {
  if (ended_) return;
  input_ = input;
  ++frame_;
  draw_list_.clear();
  run_timers();
  run_steps();
  run_motion();
  run_overlaps();
  run_animation();
  run_draw();
  sweep();
  if (!pending_scene_.empty() && !ended_) {
    std::string next;
    next.swap(pending_scene_);
    open_scene(next);
  }
}

void World::run_timers() {
  const size_t n = order_.size();
  for (size_t i = 0; i < n; ++i) {
    // First every timer counts down, then those that reached zero fire in increasing number; a
    // timer armed by one of them does not count down until the next frame. The timers sit in
    // their own array: the entity itself is only touched when one ran down.
    // Both loops are free of branches, so that they run as a few vector steps; most entities
    // have no timer running, and their timers are only read, not written back. A timer that is
    // not positive neither counts nor fires, so timers that are all zero are skipped at once by
    // or-ing them, which plain vector steps do, unlike taking their largest.
    int32_t* t = timers_of(order_[i]);
    int32_t any = 0;
    for (int n_t = 0; n_t < kTimerCount; ++n_t) any |= t[n_t];
    if (any == 0) continue;
    uint32_t ran_down = 0;
    for (int n_t = 0; n_t < kTimerCount; ++n_t) {
      const int32_t v = t[n_t];
      ran_down |= static_cast<uint32_t>(v == 1) << n_t;
      t[n_t] = v - static_cast<int32_t>(v > 0);
    }
    if (!ran_down) continue;
    Entity& e = slot(order_[i]);
    if (!e.alive) continue;
    const Kind& k = reg_.kinds->kind(e.kind);
    for (int n_t = 0; n_t < kTimerCount && e.alive; ++n_t) {
      const auto& handler = k.def.timer[static_cast<size_t>(n_t)];
      if ((ran_down & (1u << n_t)) && handler) handler(*this, e);
    }
  }
}

void World::run_steps() {
  const size_t n = order_.size();
  for (size_t i = 0; i < n; ++i) {
    Entity& e = slot(order_[i]);
    if (!e.alive) continue;
    const Kind& k = reg_.kinds->kind(e.kind);
    if (k.def.step) k.def.step(*this, e);
  }
}

void World::run_motion() {
  // Nothing moves an entity between its motion and the overlap phase, so the overlap shapes are
  // taken here, while the entity is in cache: only kinds that something reacts to are kept.
  const size_t n = order_.size();
  if (items_.size() < n) items_.resize(n);  // every entity may be an item
  item_count_ = 0;
  queriers_.clear();
  for (KindId kind : kinds_with_items_) items_of_kind_[static_cast<size_t>(kind)].clear();
  kinds_with_items_.clear();
  ++overlap_pass_;
  for (size_t i = 0; i < n; ++i) {
    Entity& e = slot(order_[i]);
    if (!e.alive) continue;
    if (e.on_path) {
      follow_path(e);
    } else {
      e.x += e.hspeed();
      e.y += e.vspeed();
    }
    const Kind& k = reg_.kinds->kind(e.kind);
    uint32_t own = UINT32_MAX;
    if (k.is_target) {
      // Made in place: a whole item made apart and copied in would be read back from memory
      // before its stores had landed.
      const Item& item = *new (&items_[item_count_]) Item(e, *reg_.sprites, order_[i]);
      if (item.shape.present) {
        own = static_cast<uint32_t>(item_count_++);
        std::vector<uint32_t>& of_kind = items_of_kind_[static_cast<size_t>(e.kind)];
        if (of_kind.empty()) kinds_with_items_.push_back(e.kind);
        of_kind.push_back(own);
      }
    }
    if (k.has_overlaps) queriers_.push_back({order_[i], own, e.kind});
  }
  for (auto& bg : draw_list_.backgrounds) {
    bg.x += bg.hspeed;
    bg.y += bg.vspeed;
  }
}

void World::follow_path(Entity& e) {
  auto& pf = path_of(e);
  const Path& p = reg_.paths->path(pf.path);
  pf.position += pf.speed;
  if (p.length > 0) wrap_laps(pf, p);
  double heading = 0;
  const PathPoint pt = p.at(pf.position, &heading);
  const double nx = pf.origin_x + pt.x, ny = pf.origin_y + pt.y;
  // The direction is that of travel: the step just taken, or the stretch when standing.
  if (nx != e.x || ny != e.y) heading = point_direction(e.x, e.y, nx, ny);
  e.x = nx;
  e.y = ny;
  e.set_path_heading(heading);
}

void World::wrap_laps(PathFollow& pf, const Path& p) {
  // Laps are taken off one at a time, each shifting the path by its lap; a speed of many laps a
  // frame (or none that is a number) takes them off at once, so no speed keeps this looping.
  constexpr double kLapsOneByOne = 64;
  const PathPoint shift = p.lap_shift();
  const double laps = std::floor(pf.position / p.length);
  if (!(std::fabs(laps) <= kLapsOneByOne)) {
    if (!std::isfinite(pf.position)) {
      pf.position = 0;
      return;
    }
    double rest = std::fmod(pf.position, p.length);
    if (rest < 0) rest += p.length;
    if (rest >= p.length) rest = 0;
    pf.position = rest;
    pf.origin_x += laps * shift.x;
    pf.origin_y += laps * shift.y;
    return;
  }
  while (pf.position >= p.length) {
    pf.position -= p.length;
    pf.origin_x += shift.x;
    pf.origin_y += shift.y;
  }
  while (pf.position < 0) {
    pf.position += p.length;
    pf.origin_x -= shift.x;
    pf.origin_y -= shift.y;
  }
}

size_t World::count_partner_items(KindId kind) {
  PartnerCount& c = partner_items_[static_cast<size_t>(kind)];
  c = {overlap_pass_, 0};
  for (KindId p : partner_kinds_[static_cast<size_t>(kind)]) {
    c.items += items_of_kind_[static_cast<size_t>(p)].size();
  }
  return c.items;
}

const World::PartnerBox& World::box_partners(KindId kind) {
  PartnerBox& b = partner_boxes_[static_cast<size_t>(kind)];
  constexpr double inf = std::numeric_limits<double>::infinity();
  b = {overlap_pass_, inf, inf, -inf, -inf};  // around nothing: every box lies beyond it
  for (KindId p : partner_kinds_[static_cast<size_t>(kind)]) {
    for (uint32_t i : items_of_kind_[static_cast<size_t>(p)]) {
      const Shape& s = items_[i].shape;
      if (!(s.min_x <= s.max_x && s.min_y <= s.max_y)) {
        // A box that is not a number meets every box, so nothing lies beyond this one (nor
        // beyond one the wrong way round, which no shape makes).
        b = {overlap_pass_, -inf, -inf, inf, inf};
        return b;
      }
      b.min_x = std::min(b.min_x, s.min_x);
      b.min_y = std::min(b.min_y, s.min_y);
      b.max_x = std::max(b.max_x, s.max_x);
      b.max_y = std::max(b.max_y, s.max_y);
    }
  }
  return b;
}

const std::vector<uint32_t>& World::partners_of(KindId kind) {
  // Every item of a partner kind, in item order: the same partners the grid would offer, and
  // more that the exact test then turns away. The items stay as the motion phase listed them
  // until the next frame, so the list is gathered once a frame for all queriers of a kind,
  // and a kind with a single partner kind reads that kind's own list. Items are numbered in
  // the order they were listed, so one walk over them, keeping those of a partner kind, lists
  // them in order without sorting.
  const auto k = static_cast<size_t>(kind);
  const std::vector<KindId>& kinds = partner_kinds_[k];
  if (kinds.size() == 1) return items_of_kind_[static_cast<size_t>(kinds[0])];
  std::vector<uint32_t>& all = gathered_[k];
  if (gathered_in_[k] == overlap_pass_) return all;
  gathered_in_[k] = overlap_pass_;
  // Every item is written and only a partner's kept, which spares the walk a branch.
  const std::vector<const OverlapHandler*>& reacts = reg_.kinds->kind(kind).overlap_with;
  all.resize(item_count_);
  size_t kept = 0;
  for (size_t c = 0; c < item_count_; ++c) {
    all[kept] = static_cast<uint32_t>(c);
    kept += reacts[static_cast<size_t>(items_[c].kind)] != nullptr;
  }
  all.resize(kept);
  return all;
}

bool World::uses_grid(KindId kind) {
  return partner_item_count(kind) > kFewPartners;
}

void World::look_ahead(const Querier& q, Ahead& a) {
  // The kind listed may be out of date, which costs no more than a lookup missed or wasted.
  a.queried = false;
  if (!uses_grid(q.kind)) return;
  Entity& e = slot(q.slot);
  if (!e.alive) return;
  if (q.own_item != UINT32_MAX) {
    a.shape = items_[q.own_item].shape;
  } else {
    a.shape = shape_of(e, *reg_.sprites);
    a.from = ShapeInputs::of(e);
  }
  if (!a.shape.present) return;
  if (!grid_built_) build_grid();
  grid_built_ = true;
  a.candidates.clear();
  broadphase_.query(a.shape, a.candidates);
  a.queried = true;
  // Only hints to the memory system: what the turn will read of each candidate, and the fields
  // its handlers change.
  for (uint32_t c : a.candidates) {
    __builtin_prefetch(&slot(items_[c].slot));
    __builtin_prefetch(fields_of(items_[c].slot));
  }
  __builtin_prefetch(fields_of(q.slot));
}

void World::run_overlaps() {
  if (item_count_ == 0) return;
  // Each querier is offered either every item of the kinds it reacts to, or what the grid finds
  // near it. The grid pays for itself only when testing every partner would cost more than
  // building it: a few queriers among many targets, not a hundred that look for one partner.
  // No handler has run since the queriers were listed, so their kinds are still those listed.
  size_t direct_work = 0;
  for (const Querier& q : queriers_) direct_work += partner_item_count(q.kind);
  const size_t count = queriers_.size();
  if (direct_work <= kDirectTestsPerItem * item_count_) {
    // Queriers were listed in creation order; only they are visited.
    for (size_t i = 0; i < count; ++i) {
      if (i + kLookahead < count) __builtin_prefetch(&slot(queriers_[i + kLookahead].slot));
      const Querier& q = queriers_[i];
      Entity& self = slot(q.slot);
      if (!self.alive) continue;
      const Kind& k = reg_.kinds->kind(self.kind);
      const Shape* mine = &made_;
      if (q.own_item != UINT32_MAX) {
        mine = &items_[q.own_item].shape;
      } else {
        made_ = shape_of(self, *reg_.sprites);
      }
      if (!mine->present || meets_no_partner(*mine, self.kind)) continue;
      meet_candidates(partners_of(self.kind), q, self, k, *mine);
    }
    return;
  }
  grid_built_ = false;
  // The grid is asked a few queriers ahead, so that the partners a querier meets are on their
  // way from memory by its turn; a handler may change a querier before then, so at its turn the
  // answer is only taken if the querier's shape is still the one it was asked for.
  size_t asked_up_to = 0;
  for (size_t i = 0; i < count; ++i) {
    for (; asked_up_to < std::min(count, i + kLookahead); ++asked_up_to) {
      look_ahead(queriers_[asked_up_to], ahead_[asked_up_to % kLookahead]);
    }
    const Querier& q = queriers_[i];
    Ahead& a = ahead_[i % kLookahead];
    Entity& self = slot(q.slot);
    if (!self.alive) continue;
    const Kind& k = reg_.kinds->kind(self.kind);
    const Shape* at_turn = &made_;
    if (q.own_item != UINT32_MAX) {
      at_turn = &items_[q.own_item].shape;
    } else {
      made_ =
          a.queried && a.from == ShapeInputs::of(self) ? a.shape : shape_of(self, *reg_.sprites);
    }
    const Shape& mine = *at_turn;
    if (!mine.present || meets_no_partner(mine, self.kind)) continue;
    // Items are numbered in creation order, so partners are visited in that order.
    if (!uses_grid(self.kind)) {
      meet_candidates(partners_of(self.kind), q, self, k, mine);
      continue;
    }
    candidates_.clear();
    if (a.queried && same_box(a.shape, mine)) {
      candidates_.swap(a.candidates);
    } else {
      if (!grid_built_) build_grid();
      grid_built_ = true;
      broadphase_.query(mine, candidates_);
    }
    meet_candidates(candidates_, q, self, k, mine);
  }
}

void World::meet_candidates(const std::vector<uint32_t>& candidates, const Querier& q, Entity& self,
                            const Kind& k, const Shape& asked) {
  // Partners are those whose box met this one's when the querier's turn came, whichever way
  // they were found, even if a handler then moves it. The shape asked with is not copied: it
  // is an item's, which no handler changes, or the caller's own.
  const Shape* mine = &asked;
  for (uint32_t c : candidates) {
    if (!self.alive) break;
    // Kind and shape first: they sit in compact arrays, the partner itself may not be cached.
    const Item& item = items_[c];
    if (!bounding_boxes_meet(asked, item.shape) || item.slot == q.slot) continue;
    const OverlapHandler* h = k.overlap_with[static_cast<size_t>(item.kind)];
    if (!h || !shapes_overlap(*mine, item.shape)) continue;
    Entity& other = slot(item.slot);
    if (!other.alive || other.kind != item.kind) continue;
    const double px = self.x, py = self.y, pa = self.image_angle;
    (*h)(*this, self, other);
    // A handler may move or turn its own entity (one that sticks to what it met).
    if (self.alive && (self.x != px || self.y != py || self.image_angle != pa)) {
      moved_ = shape_of(self, *reg_.sprites);
      mine = &moved_;
    }
  }
}

// Made part of the animation walk: nearly every entity runs it every frame, and a call of its own
// saved and restored registers for each.
[[gnu::always_inline]] inline bool World::animate(Entity& e) {
  const int frames = reg_.sprites->info(e.sprite).frames;
  e.frame += e.frame_speed;
  bool ended = false;
  // Within one strip's length past either end, the remainder is the frame less (or plus) the
  // strip, which that subtraction gives exactly; the library remainder is only for the rest.
  const double strip = frames;
  if (e.frame >= strip) {
    e.frame = e.frame < 2 * strip ? e.frame - strip : std::fmod(e.frame, strip);
    ended = true;
  } else if (e.frame < 0) {
    e.frame = e.frame > -strip ? e.frame + strip : std::fmod(e.frame, strip) + strip;
    ended = true;
  }
  const Kind& k = reg_.kinds->kind(e.kind);
  if (!ended || !k.def.animation_end) return false;
  k.def.animation_end(*this, e);
  return true;
}

void World::run_animation() {
  // Animation and the gathering of what to draw share one walk over the entities. Should an
  // animation-end handler run, it may change any entity, so the gathering starts over once the
  // walk is done; most frames run none.
  const size_t n = order_.size();
  draw_order_.clear();
  bool handlers_ran = false;
  for (size_t i = 0; i < n; ++i) {
    Entity& e = slot(order_[i]);
    if (!e.alive) continue;
    if (e.sprite != kNoSprite && e.frame_speed != 0) handlers_ran |= animate(e);
    if (!handlers_ran && drawn(e)) draw_order_.push_back({e.depth, order_[i]});
  }
  if (handlers_ran) gather_drawn();
}

void World::gather_drawn() {
  draw_order_.clear();
  for (uint32_t i : order_) {
    if (drawn(slot(i))) draw_order_.push_back({slot(i).depth, i});
  }
}

void World::run_draw() {
  // Higher depth draws first, so lower depth ends up on top; ties keep creation order. Most
  // frames need no reordering at all, so check before sorting.
  auto deeper = [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; };
  if (!std::is_sorted(draw_order_.begin(), draw_order_.end(), deeper)) {
    std::stable_sort(draw_order_.begin(), draw_order_.end(), deeper);
  }
  for (const DrawItem& item : draw_order_) {
    Entity& e = slot(item.slot);
    if (!e.alive) continue;
    const Kind& k = reg_.kinds->kind(e.kind);
    if (k.def.draw) {
      k.def.draw(*this, e);
    } else {
      draw_self(e);
    }
  }
  for (FrameEffect* effect : effects_) effect->draw(*this);
}

void World::sweep() {
  if (!any_dead_) return;
  any_dead_ = false;
  size_t out = 0;
  for (uint32_t i : order_) {
    Entity& e = slot(i);
    if (e.alive) {
      order_[out++] = i;
    } else {
      free_.push_back(i);
    }
  }
  order_.resize(out);
  // Only the lists of kinds that lost an entity, by its end or by its change, hold stale entries.
  for (KindId kind : stale_kinds_) {
    auto& list = by_kind_[static_cast<size_t>(kind)];
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](uint32_t i) {
                                const Entity& e = slot(i);
                                return !e.alive || e.kind != kind;
                              }),
               list.end());
    stale_[static_cast<size_t>(kind)] = false;
  }
  stale_kinds_.clear();
}

// ---- Drawing -------------------------------------------------------------------------------

void World::draw_self(const Entity& e) {
  if (e.sprite == kNoSprite || !drawing_) return;
  draw_sprite(e.sprite, e.frame, e.x, e.y, e.xscale, e.yscale, e.image_angle, e.tint, e.alpha);
}

void World::draw_sprite(SpriteId sprite, double frame, double x, double y, double xscale,
                        double yscale, double angle, uint32_t tint, double alpha) {
  if (sprite == kNoSprite || !drawing_) return;
  const int frames = reg_.sprites->info(sprite).frames;
  draw_list_.add_sprite(SpriteCmd::make(sprite, frame_in_strip(frame, frames), x, y, xscale, yscale,
                                        angle, tint, alpha));
}

void World::draw_rect(double x1, double y1, double x2, double y2, uint32_t colour, double alpha,
                      bool outline) {
  if (!drawing_) return;
  draw_list_.add_rect({x1, y1, x2, y2, colour, alpha, outline});
}

void World::draw_text(TextCmd text) {
  if (!drawing_) return;
  draw_list_.add_text(std::move(text));
}

void World::draw_bar(const BarCmd& bar) {
  if (!drawing_) return;
  draw_list_.add_bar(bar);
}

void World::draw_disc(const DiscCmd& disc) {
  if (!drawing_) return;
  draw_list_.discs.push_back(disc);
}

// ---- State hash ----------------------------------------------------------------------------

uint64_t World::state_hash() const {
  Hasher h;
  h.integer(static_cast<int64_t>(frame_));
  h.text(scene_);
  for (uint64_t w : rng_.state()) h.integer(static_cast<int64_t>(w));
  const Camera& c = draw_list_.camera;
  h.real(c.L);
  h.real(c.T);
  h.real(c.angle);
  for (const auto& bg : draw_list_.backgrounds) {
    h.real(bg.x);
    h.real(bg.y);
  }
  for (uint32_t i : order_) {
    const Entity& e = slot(i);
    if (!e.alive) continue;
    h.integer(e.kind);
    h.integer(static_cast<int64_t>(e.serial));
    for (double v : {e.x, e.y, e.hspeed(), e.vspeed(), e.direction(), e.image_angle, e.frame,
                     e.frame_speed, e.xscale, e.yscale, e.alpha, e.depth}) {
      h.real(v);
    }
    h.integer(e.sprite);
    if (e.on_path) {
      const PathFollow& pf = path_chunks_[i / kChunk][i % kChunk];
      for (double v : {pf.position, pf.speed, pf.origin_x, pf.origin_y}) h.real(v);
    }
    for (int32_t t : e.timers) h.integer(t);
    for (int f = 0; f < kMaxFields; ++f) h.real(e[f]);
  }
  if (hash_hook_) hash_hook_(h);
  return h.value();
}

}  // namespace updraft::rt
