/*
 * Registers three blasts that share a sound on creation and differ in what the end of their
 * animation does: the plain one destroys itself, while the craft's and the boss's switch to the
 * failed or the completed scene.
 */
#include "level/explosions.h"

#include "state/context.h"

namespace updraft {
namespace {

constexpr double kLevelEndScale = 2.0 / 3.0;

void sound(rt::World& w, rt::Entity&) {
  play_sound(w, "sound_explosion");
}

// The blast that ends a level when its animation has played once.
void add_level_end(rt::KindRegistry& kinds, const char* name, const char* sprite,
                   const char* next_scene) {
  rt::KindDef& k = kinds.add(name);
  k.sprite = sprite;
  // next_scene is captured as a bare pointer, so callers must pass text that outlives the
  // registered handlers, as the string literals below do.
  k.on_create([](rt::World& w, rt::Entity& e) {
     sound(w, e);
     e.xscale = e.yscale = kLevelEndScale;
   }).on_animation_end([next_scene](rt::World& w, rt::Entity&) { w.goto_scene(next_scene); });
}

}  // namespace

void register_explosion_kinds(rt::KindRegistry& kinds) {
  rt::KindDef& plain = kinds.add("obj_explosion");
  plain.sprite = "spr_explosion";
  plain
      .on_create([](rt::World& w, rt::Entity& e) {
        sound(w, e);
        e.xscale = e.yscale = w.rng().choose({0.7, 0.8, 0.9, 1});
        e.image_angle = w.rng().real(0, 360);
      })
      .on_animation_end([](rt::World& w, rt::Entity& e) { w.destroy(e); });
  add_level_end(kinds, "obj_jugador_explosion", "spr_jugador_explosion",
                "room_nivel_NO_completado");
  add_level_end(kinds, "obj_boss_explosion", "spr_boss_explosion", "room_nivel_completado");
}

}  // namespace updraft
