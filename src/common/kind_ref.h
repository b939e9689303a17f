// A kind named in code. Each KindRef has a slot of its own, and each game keeps the id of every
// slot in its context, resolved by name on the first use in that game: so handlers that name
// other areas' kinds pay no lookup by name each frame, and games with other registries (a test's
// few kinds, a second game in the process) each see their own ids.
#pragma once

#include <atomic>
#include <cstdint>

#include "runtime/world.h"
#include "state/context.h"

namespace updraft {

class KindRef {
 public:
  explicit KindRef(const char* name) : name_(name), slot_(next_slot()) {}

  // The kind's id in this world's registry, or rt::kNoKind when no such kind is registered.
  rt::KindId find(const rt::World& w) const {
    std::vector<rt::KindId>& ids = game_context(w).kind_ids;
    if (slot_ >= ids.size()) ids.resize(slot_ + 1, kUnresolved);
    rt::KindId& id = ids[slot_];
    if (id == kUnresolved) id = w.kinds().find(name_);
    return id;
  }
  // The kind's id; throws std::out_of_range when it is not registered.
  rt::KindId id(const rt::World& w) const {
    const rt::KindId k = find(w);
    if (k == rt::kNoKind) return w.kinds().id(name_);
    return k;
  }
  const char* name() const { return name_; }

 private:
  static constexpr rt::KindId kUnresolved = rt::kNoKind - 1;
  // Slots are handed out once per KindRef made, from any thread; copies share theirs.
  static uint32_t next_slot() {
    static std::atomic<uint32_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
  }

  const char* name_;
  uint32_t slot_;
};

// The kinds the level's handlers name most often.
namespace kinds {
inline const KindRef jugador{"obj_jugador"};
inline const KindRef jugador_disparo{"obj_jugador_disparo"};
inline const KindRef explosion{"obj_explosion"};
inline const KindRef jugador_explosion{"obj_jugador_explosion"};
inline const KindRef explosion_powerups{"obj_explosion_powerups"};
inline const KindRef monedas{"obj_monedas"};
inline const KindRef caja{"obj_caja"};
inline const KindRef caja_powerups{"obj_caja_powerups"};
inline const KindRef powerups{"obj_PowerUps"};
inline const KindRef clon_izq{"obj_PowerUps_Clon_izq"};
inline const KindRef clon_der{"obj_PowerUps_Clon_der"};
inline const KindRef rayo{"obj_rayo"};
}  // namespace kinds

// The one craft of the scene, or null when it does not exist.
inline rt::Entity* the_craft(rt::World& w) {
  return w.first(kinds::jugador.id(w));
}

// Creates an entity of a kind named in code.
inline rt::Entity& spawn(rt::World& w, const KindRef& kind, double x, double y) {
  return w.create(kind.id(w), x, y);
}

}  // namespace updraft
