/*
 * Scrolls a field of numbered tiles with the finger and turns a tap on an open tile into the level
 * to play. Each tile works out its state anew in every step by comparing its number, read from its
 * kind's name, with the saved stage. The controller and the tiles meet in the camera's top edge:
 * the controller moves it, and a tile compares its value at touch and at release to tell a tap
 * from a drag. A chosen tile is replaced by an explosion, and the end of that animation changes
 * the scene.
 */
#include "screens/level_select.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "ads/banner.h"
#include "i18n/labels.h"
#include "runtime/kind.h"
#include "runtime/screen.h"
#include "screens/coin_total.h"
#include "screens/focus.h"
#include "screens/pulse.h"
#include "screens/touch.h"
#include "state/common_keys.h"
#include "state/context.h"
#include "state/text.h"

namespace updraft {
namespace {

constexpr const char* kTilePrefix = "obj_seleccion_nivel_";
constexpr const char* kControllerKind = "obj_seleccion_nivel";
constexpr const char* kExplosionKind = "obj_seleccion_nivel_explosion";
constexpr double kCameraStep = 85;

enum class TileState { Done, Current, Locked };

// With stage 12, tile 11 is Done, 12 is Current and 13 is Locked.
TileState tile_state(double numero, double stage) {
  if (rt::eq(numero, stage)) return TileState::Current;
  return numero < stage ? TileState::Done : TileState::Locked;
}

// ---- Controller ----------------------------------------------------------------------------

void controller_create(rt::World& w, rt::Entity& e) {
  e[seleccion_nivel::cc] = 0;
  w.camera().T += camara_inicial(gs(w).stage);
}

void controller_step(rt::World& w, rt::Entity& e) {
  using namespace seleccion_nivel;
  script_botones_HOME_BACKSPACE_MENU_normal(w, e);
  script_mostrar_banner(w);
  const rt::Input& in = w.input();
  GameState& g = gs(w);
  // Developer keys: move the unlocked level and open the screen anew for it.
  if (in.key_released(rt::Key::F1) || in.key_released(rt::Key::F2)) {
    g.stage += in.key_released(rt::Key::F1) ? 1 : -1;
    save_game(w);
    w.restart_scene();
  }
  // The drag reads window positions, which do not move with the camera.
  if (in.pressed) {
    e[ys] = in.screen_y;
    e[cc] = 1;
  }
  rt::Camera& cam = w.camera();
  // `cc` stays 0 until a touch begins on this screen, so a finger still down from the screen
  // before cannot drag from an unset `ys`. A finger going from 500 up to 470 adds 30 to the
  // camera's top, and `ys` then takes the new position so that the next frame adds only the new
  // movement.
  if (in.held && rt::truthy(e[cc])) {
    e[ye] = in.screen_y;
    cam.T += e[ys] - e[ye];
    e[ys] = e[ye];
  }
  cam.T = limitar_camara(cam.T);
}

void controller_draw(rt::World& w, rt::Entity& e) {
  // The title stands in the scene and scrolls away with the tiles.
  rt::TextCmd title = text_at(rt::FontId::font_20,
                              texto_etiqueta(w, LabelKey::texto_seleccion_nivel, gs(w).language),
                              240, 160, rt::HAlign::Centre, rt::VAlign::Middle);
  title.wrap_width = rt::kScreenWidth;
  title.line_sep = 100;
  title.alpha = e.alpha;
  draw_shadowed(w, std::move(title), 2, 2);
  draw_screen_coin_total(w);
}

// ---- Tiles ---------------------------------------------------------------------------------

void script_seleccion_nivel_CREATE(rt::World& w, rt::Entity& e) {
  using namespace seleccion_nivel_tile;
  e[numero] = numero_de_casilla(w.kind_of(e).def.name.c_str());
  e[coory] = 0;
  // The step picks the frame from the tile's state, so the sprite must not animate by itself.
  e.frame_speed = 0;
}

// The camera glides to keep the focused tile on the screen, clear of the banner and the coins,
// within the range where it rests (beyond it, the controller would pull it back every frame).
void keep_in_view(rt::World& w, const rt::Entity& e) {
  constexpr double kMargin = 200, kGlide = 20;
  rt::Camera& cam = w.camera();
  // `top` and `bottom` bound the camera positions that leave the tile 200 px from either edge. For
  // a tile at y 1000 and a camera 800 high they are 800 and 400: a camera at 900 glides to 880,
  // and one at 600 stays. The max and min below stop the glide at the bound instead of
  // overshooting it.
  const double top = std::max(kCameraRestMin, e.y - kMargin);
  const double bottom = std::min(kCameraRestMax, e.y + kMargin - cam.height);
  if (cam.T > top) cam.T = std::max(top, cam.T - kGlide);
  if (cam.T < bottom) cam.T = std::min(bottom, cam.T + kGlide);
}

void script_seleccion_nivel_STEP(rt::World& w, rt::Entity& e) {
  using namespace seleccion_nivel_tile;
  GameState& g = gs(w);
  const TileState state = tile_state(e[numero], g.stage);
  e.frame = state == TileState::Done ? 0 : state == TileState::Current ? 1 : 2;
  if (state == TileState::Current) pulse(e, e[control], 0.95, 0.005);
  const double top = w.camera().T;
  if (w.input().pressed) e[coory] = top;
  const bool open = state != TileState::Locked;
  // The short circuit keeps locked tiles from being offered, so the focus cannot land on one.
  const bool focused = open && focus_offer(w, e, state == TileState::Current);
  if (focused) keep_in_view(w, e);
  e.alpha = open && (held_over(w, e) || focused) ? 0.5 : open ? 1 : 0.25;
  // Only a tap chooses: the camera must stand where it stood when the touch began.
  if (open && ((released_over(w, e) && rt::eq(top, e[coory])) || focus_pressed(w, focused))) {
    g.nivel = e[numero];
    w.create(kExplosionKind, e.x, e.y);
    w.destroy(e);
  }
}

void script_seleccion_nivel_DRAW(rt::World& w, rt::Entity& e) {
  w.draw_self(e);
  if (tile_state(e[seleccion_nivel_tile::numero], gs(w).stage) == TileState::Locked) {
    w.draw_sprite(w.sprite_id("spr_seleccion_nivel_candado"), e.frame, e.x, e.y, e.xscale, e.yscale,
                  e.image_angle, rt::colour::white, e.alpha);
    return;
  }
  // Set back 2 px each way, the number leaves its shadow centred on the tile.
  rt::TextCmd number = text_at(rt::FontId::font_20, whole_text(e[seleccion_nivel_tile::numero]),
                               e.x - 2, e.y - 2, rt::HAlign::Centre, rt::VAlign::Middle);
  number.alpha = e.alpha;
  draw_shadowed(w, std::move(number), 2, 2);
}

// ---- Explosion -----------------------------------------------------------------------------

void explosion_create(rt::World& w, rt::Entity& e) {
  play_sound(w, "sound_explosion");
  e.xscale = e.yscale = 1;
}

void explosion_end(rt::World& w, rt::Entity&) {
  w.goto_scene("room_seleccion_avion");
}

}  // namespace

// The comparison is strict: stage 10 gives 0, and stage 23 exceeds 10, 15 and 20 and gives 3 * 85
// = 255. From stage 116 on the result passes the hard range, and the controller's first step
// brings it back to 1820.
double camara_inicial(double stage) {
  double top = 0;
  for (int threshold = 10; threshold <= 195; threshold += 5) {
    if (stage > threshold) top += kCameraStep;
  }
  return top;
}

// The creep comes before the clamp: -30 becomes -29 and is then cut to -20, and the next frame
// gives -19.
double limitar_camara(double top) {
  if (top < kCameraRestMin) top += 1;
  if (top < kCameraHardMin) top = kCameraHardMin;
  if (top > kCameraRestMax) top -= 1;
  if (top > kCameraHardMax) top = kCameraHardMax;
  return top;
}

// Exactly three digits must follow the prefix, so the explosion's kind, which shares the prefix,
// gives 0. For "042" the loop builds 0, 4, 42.
int numero_de_casilla(const char* kind_name) {
  const size_t prefix = std::strlen(kTilePrefix);
  if (std::strncmp(kind_name, kTilePrefix, prefix) != 0) return 0;
  const char* digits = kind_name + prefix;
  if (std::strlen(digits) != 3) return 0;
  int n = 0;
  for (const char* c = digits; *c; ++c) {
    if (*c < '0' || *c > '9') return 0;
    n = n * 10 + (*c - '0');
  }
  return n;
}

void register_level_select_kinds(rt::KindRegistry& kinds) {
  auto& controller = kinds.add(kControllerKind);
  controller.fields = {"ys", "ye", "cc"};
  controller.depth = -100;  // the coin total stays over the tiles scrolling under it
  controller.on_create(controller_create).on_step(controller_step).on_draw(controller_draw);

  // The zero padding supplies the three digits that numero_de_casilla insists on; prefix, digits
  // and terminator take 24 of the 32 bytes.
  for (int n = 1; n <= kLevelTiles; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "%s%03d", kTilePrefix, n);
    auto& tile = kinds.add(name);
    tile.sprite = "spr_seleccion_nivel";
    tile.fields = {"numero", "coory", "control"};
    tile.on_create(script_seleccion_nivel_CREATE)
        .on_step(script_seleccion_nivel_STEP)
        .on_draw(script_seleccion_nivel_DRAW);
  }

  auto& explosion = kinds.add(kExplosionKind);
  explosion.sprite = "spr_seleccion_nivel_explosion";
  explosion.depth = -10;
  explosion.on_create(explosion_create).on_animation_end(explosion_end);
}

}  // namespace updraft
