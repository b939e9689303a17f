/*
 * Collects kinds by name, then resolves the names they refer to into ids in one go. An id is the
 * kind's index in kinds_, so registration order decides it. Every add() must come before
 * finalize(), which fills each kind's overlap_with table with pointers to handlers held in that
 * kind's own definition, so those lists must not change afterwards.
 */
#include "runtime/kind.h"

#include <stdexcept>

#include "runtime/sprite.h"

namespace updraft::rt {

KindDef& KindRegistry::add(std::string name) {
  if (finalized_) throw std::logic_error("kind registry already finalised");
  if (by_name_.count(name)) throw std::invalid_argument("duplicate kind '" + name + "'");
  const auto id = static_cast<KindId>(kinds_.size());
  by_name_[name] = id;
  Kind k;
  k.def.name = std::move(name);
  k.id = id;
  kinds_.push_back(std::move(k));
  // This reference points into the vector, so the next add() may move the record away: fill in one
  // kind before adding another.
  return kinds_.back().def;
}

KindId KindRegistry::find(const std::string& name) const {
  auto it = by_name_.find(name);
  return it == by_name_.end() ? kNoKind : it->second;
}

KindId KindRegistry::id(const std::string& name) const {
  auto k = find(name);
  if (k == kNoKind) throw std::out_of_range("unknown kind '" + name + "'");
  return k;
}

bool KindRegistry::is_a(KindId k, KindId ancestor) const {
  // Parents are kNoKind until finalize(), so before that only the exact kind matches. The guard
  // ends the walk should parents form a loop.
  for (int guard = 0; k != kNoKind && guard < 64; ++guard) {
    if (k == ancestor) return true;
    k = kinds_[static_cast<size_t>(k)].parent;
  }
  return false;
}

void KindRegistry::finalize(const SpriteRegistry& sprites) {
  const size_t n = kinds_.size();
  for (auto& k : kinds_) {
    if (!k.def.parent.empty()) {
      k.parent = find(k.def.parent);
      if (k.parent == kNoKind) {
        throw std::invalid_argument("kind '" + k.def.name + "' has unknown parent '" +
                                    k.def.parent + "'");
      }
    }
    if (!k.def.sprite.empty()) {
      k.sprite = sprites.find(k.def.sprite);
      if (k.sprite == kNoSprite) {
        throw std::invalid_argument("kind '" + k.def.name + "' has unknown sprite '" +
                                    k.def.sprite + "'");
      }
    }
    k.overlap_with.assign(n, nullptr);
  }
  std::vector<KindId> targets;
  // A second pass, because the walk up from another kind needs every parent already resolved.
  for (auto& k : kinds_) {
    targets.clear();
    for (const auto& overlap : k.def.overlaps) {
      targets.push_back(find(overlap.first));
      if (targets.back() == kNoKind) {
        throw std::invalid_argument("kind '" + k.def.name + "' reacts to unknown kind '" +
                                    overlap.first + "'");
      }
    }
    // The most specific handler wins: a handler for the exact kind over one for its parent.
    for (size_t other = 0; other < n; ++other) {
      // With B a child of A and C a child of B, handlers for A and B reach C at depths 2 and 1, so
      // B's wins. Between two for the same kind the first registered stays.
      int best_depth = 1 << 30;
      for (size_t o = 0; o < targets.size(); ++o) {
        const KindId target = targets[o];
        const OverlapHandler& handler = k.def.overlaps[o].second;
        int depth = 0;
        for (KindId c = static_cast<KindId>(other); c != kNoKind;
             c = kinds_[static_cast<size_t>(c)].parent, ++depth) {
          if (c == target) {
            if (depth < best_depth) {
              best_depth = depth;
              k.overlap_with[other] = &handler;
            }
            break;
          }
        }
      }
      if (k.overlap_with[other]) {
        k.has_overlaps = true;
        kinds_[other].is_target = true;
      }
    }
  }
  finalized_ = true;
}

}  // namespace updraft::rt
