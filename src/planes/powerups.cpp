/*
 * Runs the one object kind behind several planes' skills. Its create handler looks up the current
 * plane's row in kSettings and copies it into the entity and the shared escudo state; step and
 * draw then branch on the row's look. The object follows the craft, removes listed kinds it
 * touches near the camera, and ends by timer 0 or, for the blast, by size. Its destroy handler
 * stops the sound and clears escudo.
 */
#include "planes/powerups.h"

#include "common/kind_ref.h"
#include "state/context.h"

namespace updraft::planes {
namespace {

constexpr double kOverAll = -999999, kUnderAll = 999999;
constexpr double kFlashPhase = 0.1;  // seconds shown, then hidden, then shown
constexpr int kFlashTimer = 6;

// Values follow the field order of SkillObjectSetting. Plane 10 has lifetime 0 because its growth
// in powerups_step ends it.
constexpr SkillObjectSetting kSettings[] = {
    {2, "spr_PowerUps_02", 5, 1, kOverAll, 0, 3, SkillLook::OnCraft},
    {6, "spr_PowerUps_08", 0, 1, kOverAll, 0, 0.3, SkillLook::Flash},
    {8, "spr_PowerUps_08", 0, 0, kUnderAll, 0, 4, SkillLook::Beam},
    {10, "spr_PowerUps_10", 0, 1, kOverAll, 1, 0, SkillLook::Blast},
    {12, "spr_PowerUps_12", 10, 1, kOverAll, 0, 6, SkillLook::OnCraft},
};

// What the skill object clears on contact while the other's x is within its reach.
constexpr const char* kCleared[] = {"obj_rayo",       "obj_enemigo_02",     "obj_enemigo_01",
                                    "obj_bomba_area", "obj_roca_giratoria", "obj_roca_movimiento",
                                    "obj_roca",       "obj_caja_powerups",  "obj_caja",
                                    "obj_monedas"};

// The plane does not change during a level, so the setting is looked up again when needed.
SkillLook look_of(rt::World& w) {
  // A plane without a row falls back to OnCraft, so callers need no null check.
  const SkillObjectSetting* s = skill_object_setting(gs(w).avion);
  return s ? s->look : SkillLook::OnCraft;
}

void powerups_create(rt::World& w, rt::Entity& e) {
  const SkillObjectSetting* s = skill_object_setting(gs(w).avion);
  if (!s) {
    w.destroy(e);  // a plane without a skill object
    return;
  }
  e.sprite = w.sprite_id(s->sprite);
  e[powerups::control] = 0;
  e[powerups::vlc] = s->vlc;
  // Shared by the whole game, not kept in the entity, so the destroy handler has to put it back to
  // 0.
  gs(w).escudo = s->escudo;
  e.depth = s->depth;
  e.frame_speed = s->frame_speed;
  e.timers[0] = rt::frames(s->lifetime);
  if (s->look == SkillLook::Flash) e.timers[kFlashTimer] = rt::frames(kFlashPhase);
}

void powerups_step(rt::World& w, rt::Entity& e) {
  if (const rt::Entity* craft = the_craft(w)) {
    e.x = craft->x;
    e.y = craft->y;
  }
  e.image_angle += e[powerups::vlc];
  // Tested each step, so the sound starts on the first step and again whenever it has stopped,
  // without piling up. The audio pointer may be null.
  if (w.platform().audio && !w.platform().audio->is_playing("sound_escudo")) {
    play_sound(w, "sound_escudo", true);
  }
  // From a scale of 1 the blast reaches 3.8 after seven steps and 4.2 after eight, which is past
  // kBlastEnd and removes it.
  if (look_of(w) == SkillLook::Blast) {
    e.xscale += kBlastGrowth;
    e.yscale = e.xscale;
    if (e.xscale > kBlastEnd) w.destroy(e);
  }
}

void powerups_draw(rt::World& w, rt::Entity& e) {
  const rt::Entity* craft = the_craft(w);
  if (!craft) return;
  const rt::Camera& cam = w.camera();
  switch (look_of(w)) {
    case SkillLook::Flash:
      if (e[powerups::control] == 0) {
        w.draw_rect(cam.L - 1000, cam.T - 1000, cam.L + 1000, cam.T + 1000, rt::colour::white);
      }
      break;
    case SkillLook::Beam:
      // Only the picture is moved ahead; e.x and e.y stay on the craft.
      w.draw_sprite(e.sprite, e.frame, craft->x + kBeamAhead, craft->y, e.xscale, e.yscale,
                    e.image_angle, e.tint, e.alpha);
      break;
    case SkillLook::OnCraft:
    case SkillLook::Blast:
      w.draw_sprite(e.sprite, e.frame, craft->x, craft->y, e.xscale, e.yscale, e.image_angle,
                    e.tint, e.alpha);
      break;
  }
}

void clear_within_reach(rt::World& w, rt::Entity&, rt::Entity& other) {
  // The reach counts from the camera's L, not from the craft: with L at 1000, something touched at
  // x 1649 goes and at x 1650 stays.
  if (other.x < w.camera().L + kSkillObjectReach) w.destroy(other);
}

}  // namespace

const SkillObjectSetting* skill_object_setting(double avion) {
  for (const SkillObjectSetting& s : kSettings) {
    // An exact comparison, so a fractional number matches no row. The pointer returned is into the
    // constant table and stays valid.
    if (s.plane == avion) return &s;
  }
  return nullptr;
}

void register_powerups_kind(rt::KindRegistry& kinds) {
  rt::KindDef& k = kinds.add("obj_PowerUps");
  k.sprite = "spr_PowerUps_02";
  k.fields = {"vlc", "control"};
  k.on_create(powerups_create)
      .on_step(powerups_step)
      .on_draw(powerups_draw)
      .on_timer(0, [](rt::World& w, rt::Entity& e) { w.destroy(e); })
      .on_timer(kFlashTimer,
                [](rt::World&, rt::Entity& e) {
                  // With 0.1 s phases in a 0.3 s life, control runs 0, 1, 0: white, clear, white.
                  e[powerups::control] = e[powerups::control] == 0 ? 1 : 0;
                  e.timers[kFlashTimer] = rt::frames(kFlashPhase);
                })
      .on_destroy([](rt::World& w, rt::Entity&) {
        if (w.platform().audio) w.platform().audio->stop("sound_escudo");
        gs(w).escudo = 0;
      });
  for (const char* other : kCleared) k.on_overlap(other, clear_within_reach);
}

}  // namespace updraft::planes
