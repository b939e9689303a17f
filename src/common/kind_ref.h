// A kind named in code, resolved to its id on first use and checked against the world's registry
// on every later use, so handlers that name other areas' kinds pay no lookup by name each frame.
#pragma once

#include "runtime/world.h"

namespace updraft {

class KindRef {
 public:
  explicit constexpr KindRef(const char* name) : name_(name) {}

  // The kind's id in this world's registry, or rt::kNoKind when no such kind is registered.
  rt::KindId find(const rt::World& w) const {
    const rt::KindRegistry& reg = w.kinds();
    if (id_ >= 0 && static_cast<size_t>(id_) < reg.size() && reg.kind(id_).def.name == name_) {
      return id_;
    }
    id_ = reg.find(name_);
    return id_;
  }
  // The kind's id; throws std::out_of_range when it is not registered.
  rt::KindId id(const rt::World& w) const {
    const rt::KindId k = find(w);
    if (k == rt::kNoKind) return w.kinds().id(name_);
    return k;
  }
  const char* name() const { return name_; }

 private:
  const char* name_;
  mutable rt::KindId id_ = rt::kNoKind;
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
