// The area bomb, which flies at the craft once near and can be shot down, and the web, which
// holds the craft for a second.
#include "hazards/bomba_web.h"

#include "common/drift.h"
#include "common/hit_rules.h"
#include "common/kind_ref.h"
#include "hazards/fields.h"
#include "hazards/reach.h"
#include "state/context.h"

namespace updraft {
namespace {

constexpr double kBombWakes = 900;   // the bomb starts its approach this far ahead of L
constexpr double kBombSpeed = 4;     // px per frame toward -x, on top of any drift
constexpr double kWebDropped = 250;  // a free web this far behind L is removed
constexpr double kWebSpin = 2;

void bomba_step(rt::World& w, rt::Entity& e) {
  e.frame = 0;
  if (!script_velocidad_objectos(w, e)) return;
  if (e[bomba_area::vida] < 0) {
    w.destroy(e);
    return;
  }
  if (e.x < w.camera().L + kBombWakes) e.x -= kBombSpeed;
  // A bomb that has passed the craft bursts harmlessly where it is.
  const rt::Entity* craft = the_craft(w);
  if (craft && e.x < craft->x) {
    w.destroy(e);
    return;
  }
  if (clears_hazards(w, e)) {
    w.destroy(e);
    return;
  }
  if (turns_to_coin(w, e)) w.change_kind(e, kinds::monedas.id(w));
}

void web_catch(rt::World& w, rt::Entity& e, rt::Entity& craft) {
  // No guard: an invisible or shielded craft is caught as well.
  e.x = craft.x;
  e.y = craft.y;
  gs(w).web = 1;
  if (e[web::var_web] == 0) {
    e.timers[0] = rt::frames(1);
    e[web::var_web] = 1;
  }
}

}  // namespace

void register_bomba_web_kinds(rt::KindRegistry& kinds) {
  rt::KindDef& bomb = kinds.add("obj_bomba_area");
  bomb.sprite = "spr_bomba_area";
  bomb.fields = {"vida"};
  bomb.on_create([](rt::World&, rt::Entity& e) {
        e[bomba_area::vida] = 3;
        e.frame_speed = 0;  // frame 1 is only the hit flash
      })
      .on_step(bomba_step)
      .on_overlap("obj_jugador",
                  [](rt::World& w, rt::Entity& e, rt::Entity& craft) {
                    script_COLISION_CONTRA_JUGADOR(w, e, craft);
                  })
      .on_draw([](rt::World& w, rt::Entity& e) {
        smoke(w, e.x, e.y, rt::colour::white);
        w.draw_self(e);
      })
      .on_destroy([](rt::World& w, rt::Entity& e) { spawn(w, kinds::explosion, e.x, e.y); });

  rt::KindDef& web_kind = kinds.add("obj_web");
  web_kind.sprite = "spr_web";
  web_kind.fields = {"var_web"};
  web_kind.on_create([](rt::World&, rt::Entity& e) { e[web::var_web] = 0; })
      .on_step([](rt::World& w, rt::Entity& e) {
        if (!script_velocidad_objectos(w, e)) return;
        e.image_angle += kWebSpin;
        if (e.x < w.camera().L - kWebDropped) w.destroy(e);
      })
      .on_overlap("obj_jugador", web_catch)
      .on_timer(0, [](rt::World& w, rt::Entity& e) {
        gs(w).web = 0;
        w.destroy(e);
      });
}

}  // namespace updraft
