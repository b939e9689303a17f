// The two enemy craft: obj_enemigo_01 flies at the craft once near, obj_enemigo_02 holds near the
// top of the screen and sweeps from side to side. Both fire aimed shots and drop a coin or a box
// whenever they are destroyed.
#include "hazards/enemies.h"

#include "hazards/fields.h"
#include "common/hit_rules.h"
#include "common/kind_ref.h"
#include "state/context.h"

namespace updraft {
namespace {

constexpr double kPropellerSpin = 25;
constexpr double kLeaveBehind = 150;  // destroyed this far behind L, 10 px above the bottom edge
constexpr double kAttackReach = 850;  // obj_enemigo_01 starts this far ahead of L
constexpr double kHoldAhead = 600;    // obj_enemigo_02 holds this far ahead of L
constexpr double kAttackSpeed = 1;
constexpr double kSweepLow = 25, kSweepHigh = 465;

const KindRef kAimedShot{"obj_boss_disparo_toward"};

constexpr const char* kBodies[] = {
    "spr_boss_disparo_toward_continuo_A", "spr_boss_disparo_toward_continuo_B",
    "spr_boss_disparo_toward_continuo_C", "spr_boss_disparo_toward_continuo_D"};

void choose_body(rt::World& w, rt::Entity& e) {
  e[enemigo::rand] = static_cast<double>(w.rng().irange(1, 4));
  e.sprite = w.sprite_id(kBodies[static_cast<int>(e[enemigo::rand]) - 1]);
  e.frame_speed = 0;  // frame 1 is only the hit flash
}

// The shared start of both updates: propeller, hit flash reset, and the two ways to go.
// Returns whether the enemy is still in play.
bool enemy_common(rt::World& w, rt::Entity& e) {
  e[enemigo::angulo] += kPropellerSpin;
  e.frame = 0;
  if (e[enemigo::vida] < 0 || e.x < w.camera().L - kLeaveBehind) {
    w.destroy(e);
    return false;
  }
  return true;
}

void enemigo_01_step(rt::World& w, rt::Entity& e) {
  e.image_angle = e.direction();
  if (!enemy_common(w, e)) return;
  if (e.x < w.camera().L + kAttackReach && e[enemigo::control] == 0) {
    e[enemigo::control] = 1;
    // The course is set once, at the craft's position of this moment.
    if (const rt::Entity* craft = the_craft(w)) e.move_towards(craft->x, craft->y, kAttackSpeed);
    e.timers[0] = rt::frames(1);
  }
}

void enemigo_02_step(rt::World& w, rt::Entity& e) {
  if (!enemy_common(w, e)) return;
  if (e.x < w.camera().L + kHoldAhead) {
    e.x = w.camera().L + kHoldAhead;
    if (e[enemigo::control] == 0) {
      e.timers[0] = rt::frames(1);
      e[enemigo::control] = 1;
    }
  }
  if (e.y < kSweepLow || e.y > kSweepHigh) e.set_vspeed(-e.vspeed());
}

void fire(rt::World& w, rt::Entity& e) {
  spawn(w, kAimedShot, e.x, e.y);
  e.timers[0] = rt::frames(w.rng().real(1, 3));
}

void draw_enemy(rt::World& w, rt::Entity& e) {
  // It only draws: with nobody to see it, looking its propeller up by name is all it would do.
  if (!w.drawing()) return;
  w.draw_sprite(w.sprite_id("spr_boss_disparo_toward_Helice"), e.frame, e.x, e.y, e.xscale,
                e.yscale, e[enemigo::angulo], rt::colour::white, e.alpha);
  w.draw_self(e);
}

rt::KindDef& add_enemy(rt::KindRegistry& kinds, const char* name) {
  rt::KindDef& k = kinds.add(name);
  k.sprite = kBodies[0];
  k.fields = {"vida", "angulo", "control", "rand", "velocidad", "randu"};
  k.on_timer(0, fire)
      .on_draw(draw_enemy)
      .on_overlap("obj_jugador",
                  [](rt::World& w, rt::Entity& e, rt::Entity& craft) {
                    script_COLISION_CONTRA_JUGADOR(w, e, craft);
                  })
      .on_destroy(
          [](rt::World& w, rt::Entity& e) { spawn(w, kinds::explosion_powerups, e.x, e.y); });
  return k;
}

}  // namespace

void register_enemy_kinds(rt::KindRegistry& kinds) {
  add_enemy(kinds, "obj_enemigo_01")
      .on_create([](rt::World& w, rt::Entity& e) {
        e[enemigo::vida] = 5;
        e[enemigo::angulo] = 0;
        e[enemigo::control] = 0;
        choose_body(w, e);
      })
      .on_step(enemigo_01_step);

  add_enemy(kinds, "obj_enemigo_02")
      .on_create([](rt::World& w, rt::Entity& e) {
        e[enemigo::vida] = 10;
        e[enemigo::control] = 0;
        e[enemigo::velocidad] = 2;
        e[enemigo::randu] = static_cast<double>(w.rng().irange(1, 2));
        const double sweep =
            e[enemigo::randu] == 1 ? e[enemigo::velocidad] : -e[enemigo::velocidad];
        e.set_vspeed(e.vspeed() + sweep);
        e.xscale = -1;
        e[enemigo::angulo] = 0;
        choose_body(w, e);
      })
      .on_step(enemigo_02_step);
}

}  // namespace updraft
