/*
 * Builds the plane selection screen from a table: each row of kPanels becomes one kind whose hooks
 * keep a pointer to that row. The coin total, compared with a row's threshold whenever it is
 * needed, decides between the open and the locked look and whether a plane can be chosen. Choosing
 * one stores its number in `avion` and replaces the panel with an explosion. When that animation
 * ends, the scene is frozen and the tap-to-start overlay is created on top, so the flight begins
 * from the overlay and not from the panel.
 */
#include "screens/plane_select.h"

#include <vector>

#include "ads/adverts.h"
#include "ads/banner.h"
#include "i18n/labels.h"
#include "planes/roster.h"
#include "runtime/kind.h"
#include "runtime/screen.h"
#include "screens/coin_total.h"
#include "screens/focus.h"
#include "screens/pulse.h"
#include "screens/touch.h"
#include "state/common_keys.h"
#include "state/context.h"
#include "state/text.h"
#include "state/tocar_para_empezar.h"

namespace updraft {
namespace {

constexpr const char* kPanelSprite = "spr_seleccion_avion";
constexpr const char* kUpgradeSprite = "spr_seleccion_avion_mejora";
// The icons are the level's, copied onto this screen's own sheet (tools/art/table.py), so that
// the screen need not hold the level's atlas for them.
constexpr const char* kLifeIcon = "spr_seleccion_avion_PowerUps_14_VIDA";
constexpr const char* kFireRateIcon = "spr_seleccion_avion_PowerUps_15_velocidad";
constexpr const char* kExplosionKind = "obj_explosion_elegir_avion";

struct IconSpot {
  double dx, dy;
};

// One of the sixteen panels, in the order of their thresholds. A plane panel has a plane number;
// an upgrade display has none and shows `shown` icons once its threshold is reached.
struct PanelDef {
  const char* kind;
  int plane;         // 0: an upgrade display
  double threshold;  // coins; ignored when always open
  const char* icon;  // the skill icon, or the upgrade's icon
  bool always_open = false;
  bool icon_pulses = true;  // plane 2's icon keeps scale 1
  std::vector<IconSpot> shown = {};
  double shown_scale = 1;
};

// Rows are filled by position, so a new PanelDef field belongs at the end or every row shifts;
// values left out take the defaults above. Thresholds rise by 200 a row, from 0 to 3000. The array
// must stay static, since the registered hooks point into it.
const PanelDef kPanels[] = {
    {"obj_seleccion_avion_01", 1, 0, "spr_seleccion_avion_PowerUps_01_monedas", true},
    {"obj_seleccion_avion_02", 2, 200, "spr_seleccion_avion_PowerUps_02_escudo_01", false, false},
    {"obj_seleccion_avion_03", 3, 400, "spr_seleccion_avion_PowerUps_03_invisivilidad"},
    {"obj_seleccion_avion_vida_01", 0, 600, kLifeIcon, false, true, {{0, 10}}, 1},
    {"obj_seleccion_avion_04", 4, 800, "spr_seleccion_avion_PowerUps_04_doble"},
    {"obj_seleccion_avion_05", 5, 1000, "spr_seleccion_avion_PowerUps_05_small"},
    {"obj_seleccion_avion_06", 6, 1200, "spr_seleccion_avion_PowerUps_06_rayo"},
    {"obj_seleccion_avion_vida_02", 0, 1400, kLifeIcon, false, true, {{-20, 10}, {20, 10}}, 0.9},
    {"obj_seleccion_avion_07", 7, 1600, "spr_seleccion_avion_PowerUps_07_triple"},
    {"obj_seleccion_avion_08", 8, 1800, "spr_seleccion_avion_PowerUps_08_rayo_recto"},
    {"obj_seleccion_avion_09", 9, 2000, "spr_seleccion_avion_PowerUps_09_disparo_veloz"},
    {"obj_seleccion_avion_vida_03",
     0,
     2200,
     kLifeIcon,
     false,
     true,
     {{-35, 10}, {0, 10}, {35, 10}},
     0.9},
    {"obj_seleccion_avion_10", 10, 2400, "spr_seleccion_avion_PowerUps_10_explosion"},
    {"obj_seleccion_avion_11", 11, 2600, "spr_seleccion_avion_PowerUps_11_clon"},
    {"obj_seleccion_avion_12", 12, 2800, "spr_seleccion_avion_PowerUps_12_escudo_02"},
    {"obj_seleccion_avion_velocidad_01", 0, 3000, kFireRateIcon, false, true, {{0, 10}}, 1},
};

// The threshold itself is enough: 200 coins open plane 2 and 199 do not. This only compares, and
// choosing a plane takes no coins.
bool is_open(const PanelDef& def, double coins) {
  return def.always_open || coins >= def.threshold;
}

// Sprite ids are kept in the entity's numeric fields and have to be cast back before drawing.
rt::SpriteId sprite_field(const rt::Entity& e, int field) {
  return static_cast<rt::SpriteId>(e[field]);
}

// The locked look shared by plane panels and upgrade displays: the panel three times at scale 1
// (a plane panel draws its dimmed plane between the first two), three coins and the threshold.
void draw_locked(rt::World& w, const rt::Entity& e, rt::SpriteId panel, double threshold,
                 rt::SpriteId craft, double craft_frame) {
  w.draw_sprite(panel, 0, e.x, e.y, 1, 1, 0, rt::colour::white, e.alpha);
  if (craft != rt::kNoSprite) {
    w.draw_sprite(craft, craft_frame, e.x, e.y + 10, 1, 1, 0, rt::colour::white, e.alpha);
  }
  // These two layers go over the craft and give it its dimmed look, so they must follow it. The
  // coins and the threshold come later still, to stay clear on top.
  w.draw_sprite(panel, 0, e.x, e.y, 1, 1, 0, rt::colour::white, e.alpha);
  w.draw_sprite(panel, 0, e.x, e.y, 1, 1, 0, rt::colour::white, e.alpha);
  const rt::SpriteId coin = w.sprite_id("spr_monedas");
  for (double dx : {-30.0, 0.0, 30.0}) {
    w.draw_sprite(coin, 0, e.x + dx, e.y - 5, 1, 1, 0, rt::colour::white, e.alpha);
  }
  rt::TextCmd text = text_at(rt::FontId::font_20, whole_text(threshold), e.x, e.y + 30,
                             rt::HAlign::Centre, rt::VAlign::Middle);
  text.alpha = e.alpha;
  w.draw_text(std::move(text));
}

// ---- Controller ----------------------------------------------------------------------------

struct CoinKey {
  rt::Key key;
  double change;
};
constexpr CoinKey kCoinKeys[] = {
    {rt::Key::F1, -1}, {rt::Key::F2, 1}, {rt::Key::F3, -100}, {rt::Key::F4, 100}};

void controller_create(rt::World& w, rt::Entity& e) {
  w.create(kLoadInterstitialKind, e.x, e.y);
}

void controller_step(rt::World& w, rt::Entity& e) {
  script_botones_HOME_BACKSPACE_MENU_normal(w, e);
  script_mostrar_banner(w);
  // Developer keys: change the coin total and rebuild the screen for it.
  for (const CoinKey& k : kCoinKeys) {
    // Each key is tested on its own, so keys pressed in the same frame add up: F1 with F4 changes
    // the total by 99.
    if (!w.input().key_pressed(k.key)) continue;
    gs(w).monedas += k.change;
    w.restart_scene();
  }
}

void controller_draw(rt::World& w, rt::Entity&) {
  rt::TextCmd title = text_at(rt::FontId::font_20,
                              texto_etiqueta(w, LabelKey::texto_seleccion_avion, gs(w).language),
                              240, 170, rt::HAlign::Centre, rt::VAlign::Middle);
  title.wrap_width = rt::kScreenWidth;
  title.line_sep = 100;
  draw_shadowed(w, std::move(title), 2, 2);
  draw_screen_coin_total(w);
}

// ---- Plane panels --------------------------------------------------------------------------

void plane_create(const PanelDef& def, const planes::Roster& roster, rt::World& w, rt::Entity& e) {
  using namespace seleccion_avion_panel;
  e[avion] = def.plane;
  // The craft and icon ids are looked up once here and kept in fields for the drawing.
  e[sprite] = w.sprite_id(roster.craft_sprite(def.plane));
  e[monedas] = def.threshold;
  e[powerup] = w.sprite_id(def.icon);
  e[img_ind] = 10;  // level flight
  e[control_index] = 0;
  // The drawing passes its frames explicitly, and `img_ind` does the animating.
  e.frame_speed = 0;
}

void plane_step(const PanelDef& def, rt::World& w, rt::Entity& e) {
  using namespace seleccion_avion_panel;
  // The drawn plane rocks from one bank to the other.
  e[img_ind] += rt::truthy(e[control_index]) ? -0.5 : 0.5;
  // The steps of 0.5 are exact in floating point, so the equality tests do meet both ends. From 10
  // the frame climbs to 19 in 18 updates, then falls to 0 in 38 and turns again.
  if (rt::eq(e[img_ind], 0)) e[control_index] = 0;
  if (rt::eq(e[img_ind], 19)) e[control_index] = 1;
  const bool open = is_open(def, gs(w).monedas);
  // Locked panels are not offered to the focus. The plane already chosen is marked as the first
  // choice; if its panel is not among those offered, the focus opens on the first open panel
  // instead.
  const bool focused = open && focus_offer(w, e, rt::eq(gs(w).avion, def.plane));
  // The condition groups as (open && (held or focused)), so a locked panel keeps alpha 1 and owes
  // its dimness to draw_locked alone.
  e.alpha = open && (held_over(w, e) || focused) ? 0.5 : 1;
  if (open && (released_over(w, e) || focus_pressed(w, focused))) {
    send_event(w, def.kind);
    // The other panels keep running until the explosion ends, so another choice made meanwhile
    // overwrites this one and starts an explosion of its own.
    gs(w).avion = def.plane;
    w.create(kExplosionKind, e.x, e.y);
    w.destroy(e);
  }
}

void plane_draw(const PanelDef& def, rt::World& w, rt::Entity& e) {
  using namespace seleccion_avion_panel;
  const rt::SpriteId panel = w.sprite_id(kPanelSprite);
  const rt::SpriteId craft = sprite_field(e, sprite);
  // Stays 1 for a locked panel and for a row whose icon does not pulse.
  double icon_scale = 1;
  if (is_open(def, gs(w).monedas)) {
    // The pulse advances here, in the drawing, and only while the panel is open. It comes before
    // the sprites so that panel, craft and icon share the same new scale.
    pulse(e, e[control], 0.95, 0.005);
    w.draw_sprite(panel, 1, e.x, e.y, e.xscale, e.yscale, 0, rt::colour::white, e.alpha);
    w.draw_sprite(craft, e[img_ind], e.x, e.y + 10, e.xscale, e.yscale, 0, rt::colour::white,
                  e.alpha);
    if (def.icon_pulses) icon_scale = e.xscale;
  } else {
    draw_locked(w, e, panel, def.threshold, craft, e[img_ind]);
  }
  // Drawn last in both looks, so the repeated locked layers do not cover the icon.
  w.draw_sprite(sprite_field(e, powerup), 0, e.x, e.y - 50, icon_scale, icon_scale, 0,
                rt::colour::white, e.alpha);
}

// ---- Upgrade displays ----------------------------------------------------------------------

void upgrade_create(const PanelDef& def, rt::World& w, rt::Entity& e) {
  e[seleccion_avion_mejora::monedas] = def.threshold;
  e[seleccion_avion_mejora::powerup] = w.sprite_id(def.icon);
  e.frame_speed = 0;
}

void upgrade_draw(const PanelDef& def, rt::World& w, rt::Entity& e) {
  const rt::SpriteId panel = w.sprite_id(kUpgradeSprite);
  const rt::SpriteId icon = sprite_field(e, seleccion_avion_mejora::powerup);
  // The locked look passes no craft, so draw_locked skips that layer; the icon then appears once,
  // above the coins, instead of at the places listed in `shown`.
  if (!is_open(def, gs(w).monedas)) {
    draw_locked(w, e, panel, def.threshold, rt::kNoSprite, 0);
    w.draw_sprite(icon, 0, e.x, e.y - 50, 1, 1, 0, rt::colour::white, e.alpha);
    return;
  }
  w.draw_sprite(panel, 0, e.x, e.y, 1, 1, 0, rt::colour::white, e.alpha);
  // The row gives both number and places: the second life row draws two icons, 20 px left and
  // right of the centre, at scale 0.9.
  for (const IconSpot& s : def.shown) {
    w.draw_sprite(icon, 0, e.x + s.dx, e.y + s.dy, def.shown_scale, def.shown_scale, 0,
                  rt::colour::white, e.alpha);
  }
}

// ---- Under construction and the choice explosion -------------------------------------------

void obras_create(rt::World&, rt::Entity& e) {
  e.frame = 10;
  e.frame_speed = 0;
}

// Dims under the finger but tests no release and makes no focus offer, so it cannot be chosen.
void obras_step(rt::World& w, rt::Entity& e) {
  e.alpha = held_over(w, e) ? 0.5 : 1;
}

void explosion_create(rt::World& w, rt::Entity& e) {
  play_sound(w, "sound_explosion");
  // Written with doubles because 2 / 3 in integers would give a scale of 0.
  e.xscale = e.yscale = 2.0 / 3.0;
}

// Freezes the whole scene, this explosion and any other still playing included, under the
// tap-to-start overlay.
void explosion_end(rt::World& w, rt::Entity&) {
  // Going through every registered kind reaches all entities without naming them. The overlay must
  // be created after this loop, or it would be deactivated with the rest.
  for (size_t k = 0; k < w.kinds().size(); ++k) {
    w.for_each(static_cast<rt::KindId>(k), [&w](rt::Entity& other) { w.deactivate(other); });
  }
  w.create(kTocarParaEmpezarKind, w.camera().L, w.camera().T);
}

}  // namespace

void register_plane_select_kinds(rt::KindRegistry& kinds, const planes::Roster& roster) {
  // The hooks run long after this function returns, so they copy this pointer and the row's; the
  // roster itself must stay alive as long as the kinds.
  const planes::Roster* r = &roster;
  kinds.add("obj_seleccion_avion")
      .on_create(controller_create)
      .on_step(controller_step)
      .on_draw(controller_draw);

  for (const PanelDef& def : kPanels) {
    const PanelDef* d = &def;
    auto& k = kinds.add(def.kind);
    if (def.plane > 0) {
      k.sprite = kPanelSprite;
      k.fields = {"avion", "sprite", "monedas", "powerup", "img_ind", "control_index", "control"};
      k.on_create([d, r](rt::World& w, rt::Entity& e) { plane_create(*d, *r, w, e); })
          .on_step([d](rt::World& w, rt::Entity& e) { plane_step(*d, w, e); })
          .on_draw([d](rt::World& w, rt::Entity& e) { plane_draw(*d, w, e); });
    } else {
      // An upgrade display gets no step hook: it does not react to touch, is not offered to the
      // focus and cannot be chosen.
      k.sprite = kUpgradeSprite;
      k.fields = {"monedas", "powerup"};
      k.on_create([d](rt::World& w, rt::Entity& e) {
         upgrade_create(*d, w, e);
       }).on_draw([d](rt::World& w, rt::Entity& e) { upgrade_draw(*d, w, e); });
    }
  }

  auto& obras = kinds.add("obj_seleccion_avion_obras");
  obras.sprite = "spr_seleccion_avion_obras";
  obras.on_create(obras_create).on_step(obras_step);

  auto& explosion = kinds.add(kExplosionKind);
  explosion.sprite = "spr_explosion_elegir_avion";
  explosion.depth = -10;
  explosion.on_create(explosion_create).on_animation_end(explosion_end);
}

}  // namespace updraft
