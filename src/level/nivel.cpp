#include "level/nivel.h"

#include <string>

#include "ads/banner.h"
#include "common/kind_ref.h"
#include "level/level_hud.h"
#include "level/pause_button.h"
#include "runtime/screen.h"
#include "state/common_keys.h"
#include "state/context.h"
#include "state/text.h"

namespace updraft {
namespace {

// The three background layers: offset across the course, and the horizontal speed on a course
// and on a boss level. They are applied again every frame. The images are the landscape the
// level's scene file names (far ground, then two sparse nearer layers), so the theme is data.
struct LayerSetting {
  double y;
  double course_speed;
  double boss_speed;
};
constexpr LayerSetting kLayers[rt::kBackgroundLayers] = {
    {0, 0, -2},
    {200, 0, -4},
    {0, -1, -6},
};

void apply_backgrounds(rt::World& w, bool boss) {
  auto& layers = w.backgrounds();
  for (size_t i = 0; i < layers.size(); ++i) {
    const LayerSetting& s = kLayers[i];
    layers[i].visible = true;
    layers[i].y = s.y;
    layers[i].hspeed = boss ? s.boss_speed : s.course_speed;
    layers[i].vspeed = 0;
  }
}

void nivel_create(rt::World& w, rt::Entity&) {
  gs(w).web = 0;
  gs(w).monedas_vuelo = 0;
  rt::Camera& cam = w.camera();
  // The craft's creation puts the left edge at 200; the turn then shifts the rectangle so that
  // the craft stands mid-screen, 200 px above the bottom edge.
  spawn(w, kinds::jugador, cam.L + 400, cam.T + 240);
  cam.L += 160;
  cam.T -= 160;
  cam.width = rt::kScreenWidth;
  cam.height = rt::kScreenHeight;
  cam.angle = 90;
}

void nivel_step(rt::World& w, rt::Entity& e) {
  script_botones_HOME_BACKSPACE_MENU_normal(w, e);
  script_ocultar_banner(w);
  const bool boss = on_boss_level(w);
  apply_backgrounds(w, boss);
  if (!boss) w.camera().L += nivel::kScroll;
}

void nivel_draw(rt::World& w, rt::Entity&) {
  // It only draws, so with nobody to see it, it would only spend a headless frame writing out
  // the coins' and the level's numbers.
  if (!w.drawing()) return;
  const double L = w.camera().L;
  w.draw_sprite(w.sprite_id("spr_monedas"), 0, L - 135, 235, 1, 1, -90);
  const std::string coins = whole_text(gs(w).monedas);
  rt::TextCmd text{.font = rt::FontId::font_20,
                   .text = coins,
                   .x = L - 120,
                   .y = 255,
                   .halign = rt::HAlign::Left,
                   .valign = rt::VAlign::Top,
                   .wrap_width = -1,
                   .line_sep = -1,
                   .angle = -90,
                   .xscale = 1,
                   .yscale = 1,
                   .colour = rt::colour::black,
                   .alpha = 1};
  w.draw_text(text);
  text.x = L - 118;
  text.colour = rt::colour::white;
  w.draw_text(std::move(text));
  draw_level_hud(w);
  pause_button::draw(w);
}

}  // namespace

void register_nivel_kinds(rt::KindRegistry& kinds) {
  kinds.add("obj_nivel").on_create(nivel_create).on_step(nivel_step).on_draw(nivel_draw);
  // The finish marker has no handlers: the craft reacts to touching it.
  kinds.add("obj_meta").sprite = "spr_meta";
}

}  // namespace updraft
