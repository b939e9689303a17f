#include "state/tiempo.h"

#include <cmath>

#include "runtime/kind.h"
#include "runtime/screen.h"
#include "state/context.h"
#include "state/screen_draw.h"
#include "state/text.h"

namespace updraft {
namespace {

constexpr const char* kPrefix = "MINUTOS JUGADOS = ";

// The dark plate under the time, so that it reads over light clouds: sized from the time's
// characters at font_12 (digits 7 px, the colon 4 px), a little past the text on every side.
constexpr double kDigitWidth = 7, kColonWidth = 4, kPad = 4, kTextHeight = 17;
constexpr double kBackingAlpha = 0.5;

void draw_backing(rt::World& w, const rt::TextCmd& text) {
  double width = 2 * kPad;
  for (const char c : text.text) width += c == ':' ? kColonWidth : kDigitWidth;
  const auto [sx, sy] = w.screen_at(text.x, text.y);
  draw_screen_rect(w, sx - kPad, sy - 1, sx + width - kPad, sy + kTextHeight, rt::colour::black,
                   kBackingAlpha);
}

bool multiple_of(double v, double step) {
  const double q = v / step;
  return rt::eq(q, std::round(q));
}

void tiempo_create(rt::World&, rt::Entity& e) {
  e.timers[0] = rt::frames(1);
}

void tiempo_tick(rt::World& w, rt::Entity& e) {
  GameState& g = gs(w);
  g.tiempo_sec += 1;
  if (g.tiempo_sec > 59) {
    g.tiempo_sec = 0;
    g.tiempo_min += 1;
    if (auto text = texto_minutos_jugados(g.tiempo_min)) send_event(w, *text);
  }
  save_game(w);
  e.timers[0] = rt::frames(1);
}

void tiempo_step(rt::World& w, rt::Entity&) {
  if (!w.input().key_pressed(rt::Key::Space)) return;
  GameState& g = gs(w);
  g.tiempo_min = 0;
  g.tiempo_sec = 0;
  save_game(w);
}

void tiempo_draw(rt::World& w, rt::Entity&) {
  // It only draws, so with nobody to see it, it would only spend a headless frame writing out
  // the time.
  if (!w.drawing()) return;
  const GameState& g = gs(w);
  const rt::Camera& cam = w.camera();
  rt::TextCmd text = text_at(rt::FontId::font_12, texto_tiempo(g.tiempo_min, g.tiempo_sec), 0, 0,
                             rt::HAlign::Left, rt::VAlign::Top);
  if (w.scene_width() > rt::kScreenWidth) {
    // A level scene: turned with its camera, so it reads left to right at the bottom-left.
    text.angle = -90;
    text.x = cam.L - 138;
    text.y = 0;
    draw_backing(w, text);
    draw_shadowed(w, std::move(text), -2, 2);
  } else {
    text.x = 0;
    text.y = cam.T + 780;
    draw_backing(w, text);
    draw_shadowed(w, std::move(text), 2, 2);
  }
}

}  // namespace

std::optional<std::string> texto_minutos_jugados(double m) {
  if (m >= 500) return std::string(kPrefix) + "+DE 500 Minutos";
  if (!multiple_of(m, 1)) return std::nullopt;
  const bool listed = (m >= 1 && m <= 9) || (m >= 10 && m <= 95 && multiple_of(m, 5)) ||
                      (m >= 100 && m <= 490 && multiple_of(m, 10));
  if (!listed) return std::nullopt;
  return std::string(kPrefix) + zero_padded(m, 4);
}

std::string texto_tiempo(double minutes, double seconds) {
  return whole_text(minutes) + ":" + zero_padded(seconds, 2);
}

void register_tiempo_kind(rt::KindRegistry& kinds) {
  auto& k = kinds.add(kTiempoKind);
  k.persistent = true;
  k.depth = -999999;  // over everything, the tap-to-start overlay included
  k.on_create(tiempo_create).on_timer(0, tiempo_tick).on_step(tiempo_step).on_draw(tiempo_draw);
}

}  // namespace updraft
