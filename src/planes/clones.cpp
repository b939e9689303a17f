/*
 * Registers two kinds that differ only in name and side. Each step pins a clone beside the craft
 * with the craft's picture, a timer that rearms itself fires the shots, and contact with a listed
 * kind destroys the clone.
 */
#include "planes/clones.h"

#include "common/kind_ref.h"
#include "state/context.h"
#include "state/controls.h"

namespace updraft::planes {
namespace {

// What a clone bursts on; it passes unharmed through everything else.
constexpr const char* kFatal[] = {
    "obj_rayo",         "obj_enemigo_01",     "obj_roca_360_vertical", "obj_roca_360_peque",
    "obj_roca_360",     "obj_roca_giratoria", "obj_roca_movimiento",   "obj_roca",
    "obj_caja_powerups"};

// The side is -1 or +1 and multiplies kCloneAside: with the craft at y 240 the clones fly at y 160
// and 320.
void add_clone(rt::KindRegistry& kinds, const char* name, double side) {
  rt::KindDef& k = kinds.add(name);
  k.sprite = "spr_player_01";
  k.on_create([](rt::World&, rt::Entity& e) { e.timers[0] = rt::frames(kCloneFirePeriod); })
      .on_step([side](rt::World& w, rt::Entity& e) {
        e.xscale = e.yscale = kCloneScale;
        e.image_angle = -90;
        e.frame_speed = 0;
        // With no craft the clone keeps its last place and picture.
        if (const rt::Entity* craft = the_craft(w)) {
          e.x = craft->x - kCloneBehind;
          e.y = craft->y + side * kCloneAside;
          e.sprite = craft->sprite;
          e.frame = craft->frame;
        }
      })
      .on_timer(0,
                [](rt::World& w, rt::Entity& e) {
                  if (firing(w.input())) spawn(w, kinds::jugador_disparo, e.x, e.y);
                  // Rearmed whether or not a shot left, so a finger put down between two beats
                  // waits for the next one.
                  e.timers[0] = rt::frames(kCloneFirePeriod);
                })
      .on_destroy([](rt::World& w, rt::Entity&) { play_sound(w, "sound_explosion"); });
  for (const char* other : kFatal) {
    k.on_overlap(other, [](rt::World& w, rt::Entity& e, rt::Entity&) {
      spawn(w, kinds::explosion, e.x, e.y);
      w.destroy(e);
    });
  }
}

}  // namespace

void register_clone_kinds(rt::KindRegistry& kinds) {
  add_clone(kinds, "obj_PowerUps_Clon_izq", -1);
  add_clone(kinds, "obj_PowerUps_Clon_der", +1);
}

}  // namespace updraft::planes
