// The five rocks. Shots never harm a rock; the plain and moving rocks give way to both clearing
// skills, the spinning rock only to the skill object, and the three indestructible ones to
// nothing but the end of the level.
#include "hazards/rocks.h"

#include "hazards/fields.h"
#include "hazards/reach.h"
#include "common/hit_rules.h"
#include "common/kind_ref.h"
#include "common/drift.h"
#include "state/context.h"

namespace updraft {
namespace {

constexpr double kSpin = 2;
constexpr double kBounceSpeed = 2;
constexpr double kMovingBandTop = 460;    // the moving rock turns back beyond y 0..460
constexpr double kVerticalBandTop = 450;  // the indestructible bouncing rock beyond y 0..450

void draw_frame_and_spin(rt::World& w, rt::Entity& e) {
  e.frame_speed = 0;
  e[roca::ind] = static_cast<double>(w.rng().irange(0, 3));
  e.frame = e[roca::ind];
  e[roca::angulo] = kSpin;
  e[roca::sentido] = static_cast<double>(w.rng().irange(0, 1));
}

void bounce(rt::Entity& e, double top) {
  if (e.y < 0 || e.y > top) e.set_vspeed(-e.vspeed());
}

// The plain and moving rocks' update after their own motion rule: clearing skills, then spin.
void plain_rock_rest(rt::World& w, rt::Entity& e) {
  if (clears_hazards(w, e)) {
    w.destroy(e);
    return;
  }
  if (turns_to_coin(w, e)) {
    w.change_kind(e, kinds::monedas.id(w));
    return;
  }
  e.image_angle += e[roca::sentido] == 0 ? e[roca::angulo] : -e[roca::angulo];
}

void destroying_hit(rt::World& w, rt::Entity& e, rt::Entity& craft) {
  script_COLISION_CONTRA_JUGADOR(w, e, craft);
}
void per_frame_hit(rt::World& w, rt::Entity& e, rt::Entity& craft) {
  script_COLISION_CONTRA_JUGADOR_BOSS(w, e, craft);
}
void explode(rt::World& w, rt::Entity& e) {
  spawn(w, kinds::explosion, e.x, e.y);
}

}  // namespace

void register_rock_kinds(rt::KindRegistry& kinds) {
  const std::vector<std::string> plain_fields = {"ind", "angulo", "sentido"};

  rt::KindDef& roca = kinds.add("obj_roca");
  roca.sprite = "spr_roca";
  roca.fields = plain_fields;
  roca.on_create(draw_frame_and_spin)
      .on_step([](rt::World& w, rt::Entity& e) {
        if (script_velocidad_objectos(w, e)) plain_rock_rest(w, e);
      })
      .on_overlap("obj_jugador", destroying_hit)
      .on_destroy(explode);

  rt::KindDef& moving = kinds.add("obj_roca_movimiento");
  moving.sprite = "spr_roca_movimiento";
  moving.fields = plain_fields;
  moving
      .on_create([](rt::World& w, rt::Entity& e) {
        e.image_angle = -90;
        e.set_vspeed(kBounceSpeed);
        draw_frame_and_spin(w, e);
      })
      .on_step([](rt::World& w, rt::Entity& e) {
        if (!script_velocidad_objectos(w, e)) return;
        bounce(e, kMovingBandTop);
        plain_rock_rest(w, e);
      })
      .on_overlap("obj_jugador", destroying_hit)
      .on_destroy(explode);

  rt::KindDef& spinning = kinds.add("obj_roca_giratoria");
  spinning.sprite = "spr_roca_giratoria";
  spinning.fields = {"rand"};
  spinning
      .on_create([](rt::World& w, rt::Entity& e) {
        e.image_angle = -90;
        e[roca_giratoria::rand] = static_cast<double>(w.rng().irange(1, 2));
      })
      .on_step([](rt::World& w, rt::Entity& e) {
        e.image_angle += e[roca_giratoria::rand] == 1 ? kSpin : -kSpin;
        script_velocidad_objectos(w, e);
      })
      .on_overlap("obj_jugador", destroying_hit);

  rt::KindDef& solid = kinds.add("obj_roca_360");
  solid.sprite = "spr_roca_360";
  solid.fields = {"rotacion"};
  solid
      .on_create([](rt::World& w, rt::Entity& e) {
        e[roca_360::rotacion] = static_cast<double>(w.rng().irange(0, 1));
      })
      .on_step([](rt::World& w, rt::Entity& e) {
        e.image_angle += e[roca_360::rotacion] == 1 ? kSpin : -kSpin;
        script_velocidad_objectos(w, e);
      })
      .on_overlap("obj_jugador", per_frame_hit);

  // The small indestructible rock has no handlers: shots and clones meet it from their side.
  kinds.add("obj_roca_360_peque").sprite = "spr_roca_360_peque";

  rt::KindDef& vertical = kinds.add("obj_roca_360_vertical");
  vertical.sprite = "spr_roca_360_vertical";
  vertical.on_create([](rt::World&, rt::Entity& e) { e.set_vspeed(kBounceSpeed); })
      .on_step([](rt::World& w, rt::Entity& e) {
        e.image_angle += kSpin;
        bounce(e, kVerticalBandTop);
        script_velocidad_objectos(w, e);
      })
      .on_overlap("obj_jugador", per_frame_hit);
}

}  // namespace updraft
