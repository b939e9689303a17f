// The player's shot, obj_jugador_disparo, and what it does to the kinds it meets.
#include "level/disparo.h"

#include "hazards/fields.h"
#include "common/kind_ref.h"
#include "level/pickups.h"
#include "state/context.h"

namespace updraft {
namespace {

constexpr double kShotSpeed = 30;
constexpr double kRapidShotSpeed = 60;
constexpr double kRapidDrift = 5;     // sideways speed of a rapid-fire shot, at most, either way
constexpr double kVanishAhead = 600;  // past the left edge + this, 40 px short of the top edge

void disparo_create(rt::World& w, rt::Entity& e) {
  const GameState& g = gs(w);
  play_sound(w, "sound_lanzar_misil");
  if (g.disparo_veloz == 1) {
    e.set_hspeed(kRapidShotSpeed);
    e.set_vspeed(w.rng().real(-kRapidDrift, kRapidDrift));
  } else {
    e.set_hspeed(kShotSpeed);
    e.set_vspeed(0);
  }
  e.frame_speed = 0;
  e.frame = g.avion - 1;
}

void disparo_step(rt::World& w, rt::Entity& e) {
  e.image_angle = e.direction();
  if (e.x > w.camera().L + kVanishAhead) w.deactivate(e);
}

// A hit with a flash: the target loses a life and shows frame 1 until its next update.
template <int VidaField>
rt::OverlapHandler flash_hit() {
  return [](rt::World& w, rt::Entity& shot, rt::Entity& target) {
    target[VidaField] -= 1;
    target.frame = 1;
    w.destroy(shot);
  };
}

void hit_crate(rt::World& w, rt::Entity& shot, rt::Entity& crate) {
  crate[caja_powerups::vida] -= 1;
  w.destroy(shot);
}

// Rocks are never harmed by shots; the shot bursts on them.
void hit_rock(rt::World& w, rt::Entity& shot, rt::Entity&) {
  w.destroy(shot);
}

}  // namespace

void register_disparo_kind(rt::KindRegistry& kinds) {
  rt::KindDef& k = kinds.add("obj_jugador_disparo");
  k.sprite = "spr_jugador_disparo";
  k.on_create(disparo_create)
      .on_step(disparo_step)
      .on_destroy([](rt::World& w, rt::Entity& e) { spawn(w, kinds::explosion, e.x, e.y); })
      .on_overlap("obj_enemigo_01", flash_hit<enemigo::vida>())
      .on_overlap("obj_enemigo_02", flash_hit<enemigo::vida>())
      .on_overlap("obj_bomba_area", flash_hit<bomba_area::vida>())
      .on_overlap("obj_caja_powerups", hit_crate);
  for (const char* rock : {"obj_roca", "obj_roca_movimiento", "obj_roca_giratoria", "obj_roca_360",
                           "obj_roca_360_peque", "obj_roca_360_vertical"}) {
    k.on_overlap(rock, hit_rock);
  }
}

}  // namespace updraft
