// The behaviour every boss part shares, driven by the roster tables (roster.h): creation, entry
// and path, timers, damage, riding, death, the wounded phase, spin re-aim and drawing.
#pragma once

#include <array>
#include <vector>

#include "bosses/roster.h"
#include "common/kind_ref.h"
#include "runtime/entity.h"
#include "runtime/kind.h"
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

// Every boss kind of both rosters, gathered once. Throws std::logic_error when a part has no
// damage or drawing row, or a row names a kind that has no part row.
const std::vector<BossKind>& boss_kinds();

void register_boss_part_kinds(rt::KindRegistry& kinds);

}  // namespace updraft
