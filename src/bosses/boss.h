// The behaviour every boss part shares, driven by the roster tables (roster.h): creation, entry
// and path, timers, damage, riding, death, the wounded phase, spin re-aim and drawing.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "bosses/roster.h"
#include "common/kind_ref.h"
#include "runtime/entity.h"
#include "runtime/kind.h"
#include "runtime/sprite.h"
#include "runtime/world.h"

namespace updraft {

// One boss kind with its rows gathered from the four tables.
struct BossKind {
  const PartRow* part = nullptr;
  const DamageRow* damage = nullptr;
  const DrawRow* draw = nullptr;
  std::array<const TimerRow*, rt::kTimerCount> timers{};
  std::array<Delay, rt::kTimerCount> first{};
  KindRef self{""};
  KindRef link{""};
  bool link_rides = false;  // the link is this main part's mounted part or shield
  bool is_rider = false;    // this part is a mounted part or shield
  std::vector<KindRef> removes;
};

// The part's linked part (its rider, twin, or main part), or null when it has none or it is gone.
rt::Entity* linked(rt::World& w, const BossKind& b);

// Every boss kind of a roster with its rows gathered. The rows stay where they are, so kinds and
// handlers keep pointers into them.
class BossKinds {
 public:
  explicit BossKinds(BossRoster roster);
  BossKinds(const BossKinds&) = delete;
  BossKinds& operator=(const BossKinds&) = delete;

  const BossRoster& roster() const { return roster_; }
  const std::vector<BossKind>& all() const { return kinds_; }
  // Throws rt::LoadError naming drawing.tsv and the line of a decoration whose sprite is not in
  // `sprites` (the body sprites are checked with every kind's, when the registry is finalised).
  void check_sprites(const rt::SpriteRegistry& sprites) const;

 private:
  BossRoster roster_;
  std::vector<BossKind> kinds_;
};

// The boss kinds of an asset folder, from <asset_dir>/bosses (roster.h), read on the first call
// and kept for the process: the rows never change, so every game of the folder shares them.
// Throws rt::LoadError when a file is broken.
const BossKinds& boss_kinds(const std::string& asset_dir);

void register_boss_part_kinds(rt::KindRegistry& kinds, const BossKinds& bosses);

}  // namespace updraft
