#include "level/jugador.h"

#include <algorithm>
#include <cmath>

#include "common/kind_ref.h"
#include "level/nivel.h"
#include "level/pilot.h"
#include "planes/roster.h"
#include "planes/skills.h"
#include "state/context.h"
#include "state/controls.h"

namespace updraft {
namespace {

using namespace jugador;

constexpr double kLevelFrame = 10;  // level flight
constexpr double kMaxFrame = 20;    // banked fully to the screen's right
constexpr double kBankStep = 0.5;
constexpr double kBankDeadZone = 9;   // the finger this close across does not bank the craft
constexpr double kFollowAhead = 100;  // the craft follows a point this far ahead of the finger
constexpr double kMaxFollowSpeed = 120;
constexpr double kDepartBoost = 20;  // added to the forward speed once the course is done

// The kinds the departing craft clears from the scene every frame after completion.
const KindRef kSweptOnCompletion[] = {
    KindRef{"obj_PowerUps"},
    KindRef{"obj_boss_disparo_toward"},
    KindRef{"obj_boss_disparo_toward_continuo"},
    KindRef{"obj_boss_disparo_recto"},
    KindRef{"obj_enemigo_01"},
    KindRef{"obj_enemigo_02"},
    KindRef{"obj_PowerUps_Clon_izq"},
    KindRef{"obj_PowerUps_Clon_der"},
    KindRef{"obj_roca_360"},
    KindRef{"obj_roca_360_peque"},
    KindRef{"obj_roca_360_vertical"},
};

// The life icons along the top of the screen, by number of lives.
constexpr double kLifeIconY[4][4] = {{240}, {230, 250}, {220, 240, 260}, {210, 230, 250, 270}};

void destroy_all(rt::World& w, const KindRef& kind) {
  const rt::KindId k = kind.find(w);
  if (k == rt::kNoKind) return;  // an area that registers no such kind
  w.for_each(k, [&](rt::Entity& e) { w.destroy(e); });
}

double toward_level(double frame) {
  if (frame < kLevelFrame) return std::min(kLevelFrame, frame + kBankStep);
  if (frame > kLevelFrame) return std::max(kLevelFrame, frame - kBankStep);
  return frame;
}

void jugador_create(rt::World& w, rt::Entity& e, const planes::Roster& roster) {
  GameState& g = gs(w);
  const CraftStart start = craft_start(g.monedas);
  e[vida] = start.vida;
  e[velocidad_disparo] = start.velocidad_disparo;
  e.sprite = w.sprite_id(roster.craft_sprite(g.avion));
  g.muerto = g.escudo = g.bombas_a_monedas = g.eliminar_bombas = g.disparo_veloz = 0;
  e[nivel_completado] = e[velocidad] = e[vlc] = e[xx] = e[yy] = 0;
  w.camera().L = 200;
  e.image_angle = -90;
  e.alpha = 1;
  g.skill_ojo = 0;
  e.frame = kLevelFrame;
  e[energia] = 0;
}

// Follows the point ahead of the finger at (tx, ty), banking toward the finger's side.
void steer(rt::Entity& e, double tx, double ty) {
  const double fx = tx + kFollowAhead, fy = ty;
  const double dx = std::fabs(fx - e.x), dy = std::fabs(fy - e.y);
  e[xx] = dx > 1 ? dx : 0;
  e[yy] = dy > 1 ? dy : 0;
  e[vlc] = std::sqrt(e[xx] * e[xx] + e[yy] * e[yy]);
  e[velocidad] = std::min(e[vlc] / 3, kMaxFollowSpeed);
  e.move_towards(fx, fy, e[velocidad]);
  if (ty < e.y - kBankDeadZone) {
    e.frame = std::max(0.0, e.frame - kBankStep);
  } else if (ty > e.y + kBankDeadZone) {
    e.frame = std::min(kMaxFrame, e.frame + kBankStep);
  } else if (ty > e.y - kBankDeadZone && ty < e.y + kBankDeadZone) {
    e.frame = toward_level(e.frame);
  }
}

void fly_on(rt::World& w, rt::Entity& e) {
  e.frame = toward_level(e.frame);
  if (on_boss_level(w)) {
    e.stop();
  } else {
    e.set_hspeed(nivel::kScroll);
    e.set_vspeed(0);
  }
  if (e[nivel_completado] == 1) {
    e.set_hspeed(e.hspeed() + kDepartBoost);
    for (const KindRef& k : kSweptOnCompletion) destroy_all(w, k);
  }
}

void jugador_step(rt::World& w, rt::Entity& e, const planes::Roster& roster) {
  GameState& g = gs(w);
  e.frame_speed = 0;
  if (e[vida] < 0) {
    // The craft itself stays: it turns invisible and bursts anew every frame until the first
    // of its explosions has played and the level failed screen opens.
    g.muerto = 1;
    e.alpha = 0;
    play_sound(w, "sound_explosion");
    spawn(w, kinds::jugador_explosion, e.x, e.y);
    destroy_all(w, kinds::powerups);
  }
  if (g.muerto == 0) e.alpha = g.skill_ojo == 1 ? 0.3 : 1;
  const bool finger = w.input().held;
  const auto keys_finger = pilot_finger(w, e, kFollowAhead);
  if ((finger || keys_finger) && g.muerto == 0 && e[nivel_completado] == 0 && g.web == 0) {
    if (finger) {
      steer(e, w.touch_x(), w.touch_y());
    } else {
      steer(e, keys_finger->first, keys_finger->second);
    }
  } else {
    fly_on(w, e);
  }
  e[energia] = std::min(100.0, e[energia] + energy_gain(g.disparo_veloz, e[velocidad_disparo]));
  // A caught or destroyed craft still fires while the finger is down.
  if (firing(w.input()) && e[energia] == 100 && e[nivel_completado] == 0) {
    e[energia] = 0;
    planes::fire_volley(w, e, roster.plane(g.avion));
  }
}

void jugador_draw(rt::World& w, rt::Entity& e) {
  const double L = w.camera().L;
  const int lives = static_cast<int>(e[vida]);
  // The icons are only drawn, so with nobody to see them not even looked up; the smoke below
  // is the game's own state and trails in every frame.
  if (lives >= 1 && w.drawing()) {
    const rt::SpriteId icon = w.sprite_id("spr_PowerUps_14_VIDA");
    const int shown = std::min(lives, 4);
    for (int i = 0; i < shown; ++i) {
      w.draw_sprite(icon, 0, L + 625, kLifeIconY[shown - 1][i], 0.5, 0.5, -90, rt::colour::white,
                    e.alpha);
    }
  }
  if (e[nivel_completado] == 1) smoke(w, e.x, e.y, rt::colour::white);
  w.draw_self(e);
}

void touch_meta(rt::World&, rt::Entity& e, rt::Entity&) {
  e[nivel_completado] = 1;
  e.timers[11] = rt::frames(1.5);  // armed again on every frame of contact
}

void touch_caja(rt::World& w, rt::Entity& e, rt::Entity& box, const planes::Roster& roster) {
  play_sound(w, "sound_PowerUps");
  w.destroy(box);
  planes::apply_pickup(w, e, roster.plane(gs(w).avion));
}

void touch_moneda(rt::World& w, rt::Entity&, rt::Entity& coin) {
  play_sound(w, "sound_moneda");
  gs(w).monedas += 1;
  gs(w).monedas_vuelo += 1;
  w.destroy(coin);
}

}  // namespace

CraftStart craft_start(double monedas) {
  CraftStart s;
  if (monedas > 599) s.vida = 1;
  if (monedas > 1399) s.vida = 2;
  if (monedas > 2199) s.vida = 3;
  if (monedas > 2999) s.velocidad_disparo = 1;
  return s;
}

double energy_gain(double disparo_veloz, double velocidad_disparo_value) {
  if (disparo_veloz == 1) return 101;
  if (velocidad_disparo_value == 1) return 25;
  return 15;
}

void register_jugador_kind(rt::KindRegistry& kinds, const planes::Roster& roster) {
  const planes::Roster* r = &roster;
  rt::KindDef& k = kinds.add("obj_jugador");
  k.sprite = "spr_player_01";
  k.fields.assign(std::begin(kFieldNames), std::end(kFieldNames));
  k.on_create([r](rt::World& w, rt::Entity& e) { jugador_create(w, e, *r); })
      .on_step([r](rt::World& w, rt::Entity& e) { jugador_step(w, e, *r); })
      .on_draw(jugador_draw)
      .on_overlap("obj_meta", touch_meta)
      .on_overlap("obj_caja",
                  [r](rt::World& w, rt::Entity& e, rt::Entity& box) { touch_caja(w, e, box, *r); })
      .on_overlap("obj_monedas", touch_moneda)
      .on_timer(11, [](rt::World& w, rt::Entity&) { w.goto_scene("room_nivel_completado"); });
  planes::add_skill_timers(k);
}

}  // namespace updraft
