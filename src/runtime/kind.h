// The registry of object kinds. A kind is one record: its name, parent, default look and its
// handlers. Layout files name kinds by string; which kinds meet in overlaps is worked out once,
// when the registry is finalised, into a kind-by-kind table that drives the broadphase.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/entity.h"

namespace updraft::rt {

class World;

using Handler = std::function<void(World&, Entity& self)>;
using OverlapHandler = std::function<void(World&, Entity& self, Entity& other)>;

struct KindDef {
  std::string name;
  std::string parent;  // "" for none
  std::string sprite;  // default sprite; "" for none
  double depth = 0;
  bool visible = true;
  bool persistent = false;          // lives on across scene changes
  std::vector<std::string> fields;  // names of the kind's own fields, in field-enum order

  Handler create, step, destroy, animation_end, draw;
  std::array<Handler, kTimerCount> timer;
  // Overlap handlers by the other kind's name; a handler for a parent kind serves its children.
  std::vector<std::pair<std::string, OverlapHandler>> overlaps;

  // Fluent helpers keep registrations short and readable.
  KindDef& on_create(Handler h) { return set(create, std::move(h)); }
  KindDef& on_step(Handler h) { return set(step, std::move(h)); }
  KindDef& on_destroy(Handler h) { return set(destroy, std::move(h)); }
  KindDef& on_animation_end(Handler h) { return set(animation_end, std::move(h)); }
  KindDef& on_draw(Handler h) { return set(draw, std::move(h)); }
  KindDef& on_timer(int n, Handler h) { return set(timer[static_cast<size_t>(n)], std::move(h)); }
  KindDef& on_overlap(std::string other, OverlapHandler h) {
    overlaps.emplace_back(std::move(other), std::move(h));
    return *this;
  }

 private:
  KindDef& set(Handler& slot, Handler h) {
    slot = std::move(h);
    return *this;
  }
};

struct Kind {
  KindDef def;
  KindId id = kNoKind;
  KindId parent = kNoKind;
  SpriteId sprite = kNoSprite;
  // Overlap handler of this kind for each other kind (index by KindId); empty when none.
  std::vector<const OverlapHandler*> overlap_with;
  bool has_overlaps = false;  // this kind reacts to at least one kind
  bool is_target = false;     // some kind reacts to this one
};

class SpriteRegistry;

class KindRegistry {
 public:
  // Adds a kind and returns its record for the handlers to be filled in. Names are unique.
  KindDef& add(std::string name);
  // Resolves parents, sprites and overlap targets. Throws std::invalid_argument on an unknown name.
  void finalize(const SpriteRegistry& sprites);

  KindId find(const std::string& name) const;  // kNoKind when unknown
  KindId id(const std::string& name) const;    // throws std::out_of_range when unknown
  const Kind& kind(KindId id) const { return kinds_[static_cast<size_t>(id)]; }
  size_t size() const { return kinds_.size(); }
  bool finalized() const { return finalized_; }
  // True when kind `k` is `ancestor` or descends from it.
  bool is_a(KindId k, KindId ancestor) const;

 private:
  std::vector<Kind> kinds_;
  std::unordered_map<std::string, KindId> by_name_;
  bool finalized_ = false;
};

}  // namespace updraft::rt
