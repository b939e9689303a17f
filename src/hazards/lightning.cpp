// Lightning: the warning obj_advertencia_rayo rides near the top of the screen for two seconds,
// then the bolt obj_rayo crosses the screen downward along the row it marked.
#include "hazards/lightning.h"

#include "hazards/fields.h"
#include "hazards/reach.h"
#include "common/hit_rules.h"
#include "common/kind_ref.h"
#include "state/context.h"

namespace updraft {
namespace {

constexpr double kWarningAhead = 575;  // the warning holds 65 px below the top of the screen
constexpr double kBoltSpeed = -50;     // crosses the 800 px band in 16 frames
constexpr double kBoltGone = -500;     // a scene coordinate, not relative to the camera

void warning_step(rt::World& w, rt::Entity& e) {
  if (e.x < w.camera().L + kWarningAhead) {
    e.x = w.camera().L + kWarningAhead;
    if (e[advertencia_rayo::pos] == 0) {
      e.timers[0] = rt::frames(2);
      e[advertencia_rayo::pos] = 1;
    }
  }
}

void bolt_step(rt::World& w, rt::Entity& e) {
  e.frame = 0;
  if (e.x < kBoltGone) {
    w.deactivate(e);
    return;
  }
  if (clears_hazards(w, e)) w.destroy(e);
}

}  // namespace

void register_lightning_kinds(rt::KindRegistry& kinds) {
  rt::KindDef& warning = kinds.add("obj_advertencia_rayo");
  warning.sprite = "spr_advertencia_rayo";
  warning.fields = {"pos"};
  warning
      .on_create([](rt::World&, rt::Entity& e) {
        e.image_angle = -90;
        e.frame_speed = 0.1;
        e[advertencia_rayo::pos] = 0;
      })
      .on_step(warning_step)
      .on_timer(0,
                [](rt::World& w, rt::Entity& e) {
                  spawn(w, kinds::rayo, e.x, e.y);
                  w.destroy(e);
                })
      .on_destroy([](rt::World& w, rt::Entity&) { play_sound(w, "sound_rayo"); });

  rt::KindDef& bolt = kinds.add("obj_rayo");
  bolt.sprite = "spr_rayo";
  bolt.on_create([](rt::World&, rt::Entity& e) { e.set_hspeed(kBoltSpeed); })
      .on_step(bolt_step)
      .on_overlap("obj_jugador",
                  [](rt::World& w, rt::Entity& e, rt::Entity& craft) {
                    script_COLISION_CONTRA_JUGADOR(w, e, craft);
                  })
      .on_destroy(
          [](rt::World& w, rt::Entity& e) { spawn(w, kinds::explosion, e.x - 30, e.y + 15); });
}

}  // namespace updraft
