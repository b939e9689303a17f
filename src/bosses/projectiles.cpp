#include "bosses/projectiles.h"

#include "bosses/fields.h"
#include "bosses/projectile_table.h"
#include "common/hit_rules.h"
#include "common/kind_ref.h"
#include "state/context.h"

namespace updraft {
namespace {

using namespace boss_disparo;

constexpr double kSkillDamage = 10;  // per frame of overlap with the skill object
constexpr double kPropellerSpin = 25;
constexpr double kClearReach = 800;  // the clear-hazards skill acts below the left edge + this
constexpr double kAimAhead = 100;    // aimed projectiles head this far ahead of the craft
// Where projectiles head once the craft is gone: far behind the screen, in its middle.
constexpr double kLostX = -1000, kLostY = 240;

void take_setting(rt::World& w, rt::Entity& e, const ProjectileSetting& s) {
  e.sprite = w.sprite_id(s.sprite);
  e[vlc] = s.vlc;
  e[vida] = s.vida;
}

LevelProjectiles row_or_first(const ProjectileTable& table, double nivel) {
  LevelProjectiles row{};
  // Straight and homing projectiles are only fired on boss levels; elsewhere they take the
  // first row rather than standing still with no speed.
  if (!table.row(nivel, &row)) table.row(5, &row);
  return row;
}

void flash(rt::Entity& e) {
  if (e.frame == 0) e.frame = 1;
}

// The end tests every projectile runs each frame, in order: out of bounds (silently), worn down
// (with a drop unless `drop` is false), cleared by the clear-hazards skill. True once it is gone.
bool ends(rt::World& w, rt::Entity& e, bool drop) {
  if (e.x < -500 || e.y < -100 || e.y > 600) {
    w.deactivate(e);
    return true;
  }
  if (e[vida] < 0) {
    if (drop) spawn(w, kinds::explosion_powerups, e.x, e.y);
    w.destroy(e);
    return true;
  }
  if (gs(w).eliminar_bombas == 1 && e.x < w.camera().L + kClearReach) {
    w.destroy(e);
    return true;
  }
  return false;
}

void skill_wear(rt::World& w, rt::Entity& e, bool with_flash) {
  e[vida] -= kSkillDamage;
  if (with_flash) flash(e);
  spawn(w, kinds::explosion, e.x, e.y);
}

void destroying_hit(rt::World& w, rt::Entity& e, rt::Entity& craft) {
  script_COLISION_CONTRA_JUGADOR(w, e, craft);
}

// A wing clone bursts on touching the projectile, which flies on unharmed.
void clone_bursts(rt::World& w, rt::Entity&, rt::Entity& clone) {
  spawn(w, kinds::explosion, clone.x, clone.y);
  w.destroy(clone);
}

void add_clone_handlers(rt::KindDef& k) {
  k.on_overlap("obj_PowerUps_Clon_izq", clone_bursts)
      .on_overlap("obj_PowerUps_Clon_der", clone_bursts);
}

void register_recto(rt::KindRegistry& kinds, const ProjectileTable* t) {
  rt::KindDef& k = kinds.add("obj_boss_disparo_recto");
  k.sprite = "spr_boss_disparo_recto_A";
  k.fields = {"vlc", "vida"};
  k.on_create([t](rt::World& w, rt::Entity& e) {
     take_setting(w, e, row_or_first(*t, gs(w).nivel).recto);
     e.frame_speed = 0;
     e.set_hspeed(-e[vlc]);
   })
      .on_step([t](rt::World& w, rt::Entity& e) {
        e.frame = 0;
        ends(w, e, !t->quirks(gs(w).nivel).recto_no_drop);
      })
      .on_overlap("obj_PowerUps",
                  [](rt::World& w, rt::Entity& e, rt::Entity&) { skill_wear(w, e, true); })
      .on_overlap("obj_jugador_disparo",
                  [t](rt::World& w, rt::Entity& e, rt::Entity& shot) {
                    if (t->quirks(gs(w).nivel).recto_ignores_shots) return;
                    e[vida] -= 1;
                    flash(e);
                    w.destroy(shot);
                  })
      .on_overlap("obj_jugador", destroying_hit)
      .on_draw([t](rt::World& w, rt::Entity& e) {
        if (t->quirks(gs(w).nivel).recto_smoke) smoke(w, e.x, e.y, rt::colour::grey);
        w.draw_self(e);
      });
  add_clone_handlers(k);
}

void register_toward(rt::KindRegistry& kinds, const ProjectileTable* t) {
  rt::KindDef& k = kinds.add("obj_boss_disparo_toward");
  k.sprite = kTowardDefault.sprite;
  k.fields = {"vlc", "vida"};
  k.on_create([t](rt::World& w, rt::Entity& e) {
     e.frame_speed = 0;
     LevelProjectiles row{};
     take_setting(w, e, t->row(gs(w).nivel, &row) ? row.toward : kTowardDefault);
     // Aimed once: it keeps this direction and passes through the point.
     if (const rt::Entity* craft = the_craft(w)) {
       e.move_towards(craft->x + kAimAhead, craft->y, e[vlc]);
     } else {
       e.move_towards(kLostX, kLostY, e[vlc]);
     }
   })
      .on_step([](rt::World& w, rt::Entity& e) {
        e.image_angle = e.direction() + 180;
        ends(w, e, true);
      })
      // Nothing turns the flash off again: it shows from the first contact on.
      .on_overlap("obj_PowerUps",
                  [](rt::World& w, rt::Entity& e, rt::Entity&) { skill_wear(w, e, true); })
      .on_overlap("obj_jugador", destroying_hit);
  add_clone_handlers(k);
}

void register_continuo(rt::KindRegistry& kinds, const ProjectileTable* t) {
  rt::KindDef& k = kinds.add("obj_boss_disparo_toward_continuo");
  k.sprite = "spr_boss_disparo_toward_continuo_A";
  k.fields = {"vlc", "vida", "angulo"};
  k.on_create([t](rt::World& w, rt::Entity& e) {
     e.frame_speed = 0;
     e[angulo] = 0;
     take_setting(w, e, row_or_first(*t, gs(w).nivel).continuo);
     if (t->quirks(gs(w).nivel).continuo_aimed_once) {
       if (const rt::Entity* craft = the_craft(w)) e.move_towards(craft->x, craft->y, e[vlc]);
     }
   })
      .on_step([t](rt::World& w, rt::Entity& e) {
        e.frame = 0;
        e.image_angle = e.direction();
        e[angulo] += kPropellerSpin;
        if (const rt::Entity* craft = the_craft(w)) {
          if (!t->quirks(gs(w).nivel).continuo_aimed_once) {
            e.move_towards(craft->x, craft->y, e[vlc]);
          }
        } else {
          e.move_towards(kLostX, kLostY, e[vlc]);
        }
        ends(w, e, true);
      })
      .on_overlap("obj_PowerUps",
                  [](rt::World& w, rt::Entity& e, rt::Entity&) { skill_wear(w, e, false); })
      .on_overlap("obj_jugador_disparo",
                  [](rt::World& w, rt::Entity& e, rt::Entity& shot) {
                    e[vida] -= 1;
                    flash(e);
                    w.destroy(shot);
                  })
      .on_overlap("obj_jugador", destroying_hit)
      .on_draw([](rt::World& w, rt::Entity& e) {
        // It only draws: with nobody to see it, looking its propeller up by name is all it
        // would do.
        if (!w.drawing()) return;
        w.draw_sprite(w.sprite_id("spr_boss_disparo_toward_Helice"), e.frame, e.x, e.y, e.xscale,
                      e.yscale, e[angulo], e.tint, e.alpha);
        w.draw_self(e);
      });
}

}  // namespace

void register_projectile_kinds(rt::KindRegistry& kinds, const ProjectileTable& table) {
  register_recto(kinds, &table);
  register_toward(kinds, &table);
  register_continuo(kinds, &table);
}

}  // namespace updraft
