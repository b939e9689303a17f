#include "level/pickups.h"

#include <cmath>

#include "common/hit_rules.h"
#include "common/kind_ref.h"
#include "level/nivel.h"
#include "runtime/real.h"
#include "state/context.h"

namespace updraft {
namespace {

constexpr double kPulseStep = 0.005;
constexpr double kPulseLow = 0.95;
constexpr double kMagnetReach = 100;  // the craft within this square draws a pickup in
constexpr double kMagnetSpeed = 25;
constexpr double kClearReach = 800;  // eliminar_bombas clears pickups this far ahead of L
constexpr int kCoinRolls = 65;       // rolls 0..64 leave a coin
// A coin keeps the angle it is given at random when it appears and is drawn at the nearest
// multiple of this step. No coin turns, so the step shows as no motion, and the pose it stands
// in for was a random one no player saw; what it buys is that coins share a few turned
// pictures, which a renderer that turns sprites itself can keep instead of turning each coin
// afresh every frame.
constexpr double kCoinAngleStep = 10;

// A coin's or a box's update: pulse, retire and drift, clearing, magnet, and the pull.
void coin_like_step(rt::World& w, rt::Entity& e, int control_field, int recoger_field) {
  pulse(e, control_field);
  if (!script_velocidad_objectos(w, e)) return;
  if (gs(w).eliminar_bombas == 1 && e.x < w.camera().L + kClearReach) {
    w.destroy(e);
    return;
  }
  rt::Entity* craft = the_craft(w);
  if (!craft) return;
  if (e[recoger_field] == 0 && craft->x > e.x - kMagnetReach && craft->x < e.x + kMagnetReach &&
      craft->y > e.y - kMagnetReach && craft->y < e.y + kMagnetReach) {
    e[recoger_field] = 1;
  }
  if (e[recoger_field] == 1) e.move_towards(craft->x, craft->y, kMagnetSpeed);
}

void moneda_create(rt::World& w, rt::Entity& e) {
  e[monedas::control] = 0;
  e.image_angle = w.rng().real(0, 360);
  e[monedas::recoger] = 0;
}

void moneda_draw(rt::World& w, rt::Entity& e) {
  const double shown = std::round(e.image_angle / kCoinAngleStep) * kCoinAngleStep;
  w.draw_sprite(e.sprite, e.frame, e.x, e.y, e.xscale, e.yscale, shown, e.tint, e.alpha);
}

void caja_create(rt::World& w, rt::Entity& e, const planes::Roster& roster) {
  e[caja::recoger] = 0;
  e.image_angle = -90;
  e.frame_speed = 0;
  e.xscale = e.yscale = 1;
  const std::string& image = roster.plane(gs(w).avion).box_image;
  if (image.empty()) {
    // A plane without a skill: the box only shows as its explosion.
    w.destroy(e);
    return;
  }
  e.sprite = w.sprite_id(image);
}

void crate_create(rt::World&, rt::Entity& e) {
  e[caja_powerups::vida] = 2;
  e.frame_speed = 0.35;
}

void crate_step(rt::World& w, rt::Entity& e) {
  pulse(e, caja_powerups::control);
  if (!script_velocidad_objectos(w, e)) return;
  if (e[caja_powerups::vida] < 0) {
    w.destroy(e);
    return;
  }
  if (gs(w).eliminar_bombas == 1 && e.x < w.camera().L + kClearReach) w.destroy(e);
}

void drop_end(rt::World& w, rt::Entity& e) {
  e[explosion_powerups::rr] = static_cast<double>(w.rng().irange(0, 100));
  const Drop drop = drop_for_roll(static_cast<int>(e[explosion_powerups::rr]),
                                  w.exists(kinds::caja.id(w)), w.exists(kinds::powerups.id(w)));
  if (drop == Drop::Coin) spawn(w, kinds::monedas, e.x, e.y);
  if (drop == Drop::Box) spawn(w, kinds::caja, e.x, e.y);
  w.destroy(e);
}

}  // namespace

Drop drop_for_roll(int rr, bool box_exists, bool skill_object_exists) {
  if (rr < kCoinRolls) return Drop::Coin;
  if (box_exists) return Drop::Coin;
  return skill_object_exists ? Drop::Nothing : Drop::Box;
}

void pulse(rt::Entity& e, int control_field) {
  if (rt::eq(e.xscale, 1)) e[control_field] = 1;
  if (rt::eq(e.xscale, kPulseLow)) e[control_field] = 0;
  const double step = e[control_field] == 1 ? -kPulseStep : kPulseStep;
  e.xscale += step;
  e.yscale += step;
}

void register_pickup_kinds(rt::KindRegistry& kinds, const planes::Roster& roster) {
  rt::KindDef& coin = kinds.add("obj_monedas");
  coin.sprite = "spr_monedas";
  coin.fields = {"control", "recoger"};
  coin.on_create(moneda_create)
      .on_step([](rt::World& w, rt::Entity& e) {
        coin_like_step(w, e, monedas::control, monedas::recoger);
      })
      .on_draw(moneda_draw);

  rt::KindDef& box = kinds.add("obj_caja");
  box.sprite = "spr_PowerUps_01_monedas";
  box.fields = {"control", "recoger"};
  box.on_create([r = &roster](rt::World& w, rt::Entity& e) { caja_create(w, e, *r); })
      .on_step(
          [](rt::World& w, rt::Entity& e) { coin_like_step(w, e, caja::control, caja::recoger); })
      .on_destroy([](rt::World& w, rt::Entity& e) { spawn(w, kinds::explosion, e.x, e.y); });

  rt::KindDef& crate = kinds.add("obj_caja_powerups");
  crate.sprite = "spr_caja_powerups";
  crate.fields = {"control", "vida"};
  crate.on_create(crate_create)
      .on_step(crate_step)
      .on_overlap("obj_jugador",
                  [](rt::World& w, rt::Entity& e, rt::Entity& craft) {
                    script_COLISION_CONTRA_JUGADOR(w, e, craft);
                  })
      .on_destroy([](rt::World& w, rt::Entity& e) { spawn(w, kinds::caja, e.x, e.y); });

  rt::KindDef& drop = kinds.add("obj_explosion_powerups");
  drop.sprite = "spr_explosion_powerups";
  drop.fields = {"rr"};
  drop.on_create([](rt::World& w, rt::Entity&) { play_sound(w, "sound_explosion"); })
      .on_animation_end(drop_end);
}

}  // namespace updraft
