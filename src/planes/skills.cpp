/*
 * Turns a plane's roster entry into action: its volley into shots, its skill into an effect when a
 * box is picked up. Timed skills set a flag in the game state or change the craft, then arm one of
 * the craft's timers, and the handlers from add_skill_timers undo the change. Skill objects and
 * clones look after themselves once spawned.
 */
#include "planes/skills.h"

#include "common/kind_ref.h"
#include "planes/roster.h"
#include "state/context.h"

namespace updraft::planes {
namespace {

void create_skill_object(rt::World& w, const rt::Entity& craft) {
  spawn(w, kinds::powerups, craft.x, craft.y);
}

void create_clone_if_missing(rt::World& w, const KindRef& clone, const rt::Entity& craft) {
  // Each side is checked by itself, so a pickup with one clone left brings back just the lost one.
  if (!w.exists(clone.id(w))) spawn(w, clone, craft.x, craft.y);
}

}  // namespace

void fire_volley(rt::World& w, const rt::Entity& craft, const Plane& plane) {
  for (const ShotOffset& o : plane.volley) {
    spawn(w, kinds::jugador_disparo, craft.x + o.dx, craft.y + o.dy);
  }
}

void apply_pickup(rt::World& w, rt::Entity& craft, const Plane& plane) {
  GameState& g = gs(w);
  using namespace skill_timer;
  switch (plane.skill) {
    case Skill::HazardsToCoins:
      g.bombas_a_monedas = 1;
      // Setting the timer restarts the time instead of adding to it, here and for the other timed
      // skills.
      craft.timers[hazards_to_coins] = rt::frames(kHazardsToCoins);
      break;
    case Skill::Shield:
    case Skill::Beam:
    case Skill::StrongShield: {
      // A new shield or beam replaces the live one.
      const rt::KindId k = kinds::powerups.id(w);
      // The old objects go before the new one is made, or this loop could destroy the new one too.
      w.for_each(k, [&](rt::Entity& e) { w.destroy(e); });
      create_skill_object(w, craft);
      break;
    }
    case Skill::Invisibility:
      g.skill_ojo = 1;
      craft.timers[invisibility] = rt::frames(kInvisibility);
      break;
    case Skill::Shrink:
      craft.xscale = craft.yscale = kShrunkScale;
      craft.timers[shrink] = rt::frames(kShrink);
      break;
    case Skill::LightningFlash:
      create_skill_object(w, craft);
      // Coins, boxes and crates read this flag in their steps and remove themselves near the
      // camera until the flash timer clears it.
      g.eliminar_bombas = 1;
      craft.timers[flash] = rt::frames(kFlash);
      break;
    case Skill::RapidFire:
      g.disparo_veloz = 1;
      craft.timers[rapid_fire] = rt::frames(kRapidFire);
      break;
    case Skill::Blast:
      create_skill_object(w, craft);
      break;
    case Skill::Clones:
      create_clone_if_missing(w, kinds::clon_izq, craft);
      create_clone_if_missing(w, kinds::clon_der, craft);
      break;
    case Skill::None:
      break;
  }
}

// The craft's kind needs these handlers: each slot matches one armed in apply_pickup, and without
// its handler that effect would never end.
void add_skill_timers(rt::KindDef& k) {
  using namespace skill_timer;
  k.on_timer(hazards_to_coins, [](rt::World& w, rt::Entity&) { gs(w).bombas_a_monedas = 0; })
      .on_timer(invisibility,
                [](rt::World& w, rt::Entity& e) {
                  gs(w).skill_ojo = 0;
                  e.alpha = 1;
                })
      .on_timer(shrink, [](rt::World&, rt::Entity& e) { e.xscale = e.yscale = 1; })
      .on_timer(flash, [](rt::World& w, rt::Entity&) { gs(w).eliminar_bombas = 0; })
      .on_timer(rapid_fire, [](rt::World& w, rt::Entity&) { gs(w).disparo_veloz = 0; });
}

}  // namespace updraft::planes
