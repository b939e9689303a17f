#include "level/hit_feedback.h"

#include <vector>

#include "common/craft_fields.h"
#include "common/kind_ref.h"
#include "level/jugador.h"
#include "runtime/camera.h"
#include "runtime/real.h"
#include "runtime/screen.h"
#include "state/context.h"
#include "state/screen_draw.h"

namespace updraft {
namespace {

constexpr uint32_t kHitRed = 0xff3030;
constexpr int kBlinkFrames = 4;  // the craft is faded for 4 frames, then itself for 4
constexpr double kBlinkAlpha = 0.25;
constexpr double kPulseAlpha = 0.6;
constexpr double kPulseBand = 8;  // px; three bands, fainter toward the middle
constexpr double kPulseFalloff[] = {1, 0.5, 0.2};
constexpr double kJoltX = 5, kJoltY = 3;  // px at the hit, dying away
constexpr double kHeartAbove = 48;        // px above the craft on the screen
constexpr double kHeartRise = 0.6;        // px a frame
constexpr double kHeartScale = 1;
constexpr int kHeartSolidFrames = 25;  // then it fades out

double fading(int age, int frames) {
  return 1 - static_cast<double>(age) / frames;
}

}  // namespace

void HitFeedback::draw(rt::World& w) {
  if (!w.drawing()) {
    *this = HitFeedback{};
    from_start_ = false;  // lives lost unseen are no hit when the drawing comes back
    return;
  }
  const rt::KindId kind = kinds::jugador.find(w);
  const rt::Entity* craft = kind == rt::kNoKind ? nullptr : w.first(kind);
  if (craft && (!seen_ || craft->serial != craft_serial_)) {
    // A craft seen first in its scene's first drawn frame may have been hit already in that
    // frame: compare with the lives it was made with, which the coin total at the flight's
    // start earned.
    const GameState& g = gs(w);
    lives_ = from_start_ ? craft_start(g.monedas - g.monedas_vuelo).vida : (*craft)[jugador::vida];
  }
  if (craft && (*craft)[jugador::vida] < lives_) {
    age_ = 0;
  } else if (age_ >= 0) {
    ++age_;
  }
  if (craft) {
    seen_ = true;
    craft_serial_ = craft->serial;
    lives_ = (*craft)[jugador::vida];
    x_ = craft->x;
    y_ = craft->y;
  }
  if (age_ < 0) return;
  if (age_ >= kHeartFrames) {
    age_ = -1;
    return;
  }
  draw_heart(w);
  if (rt::truthy(gs(w).reduce_flashing)) return;
  if (craft && age_ < kFlashFrames) draw_flash(w, *craft);
  if (age_ < kPulseFrames) draw_pulse(w);
  if (age_ < kJoltFrames) jolt(w);
}

void HitFeedback::draw_flash(rt::World& w, const rt::Entity& craft) const {
  if ((age_ / kBlinkFrames) % 2 != 0) return;
  // The craft has drawn itself already this frame: its command is faded, so that it blinks
  // whatever its colours.
  const rt::SpriteCmd drawn =
      rt::SpriteCmd::make(craft.sprite, 0, craft.x, craft.y, 1, 1, 0, rt::colour::white, 1);
  std::vector<rt::DrawCmd>& cmds = w.draw_list().cmds;
  for (auto it = cmds.rbegin(); it != cmds.rend(); ++it) {
    if (it->type != rt::DrawCmd::Type::Sprite) continue;
    rt::SpriteCmd& s = it->sprite;
    if (s.sprite != drawn.sprite || s.x != drawn.x || s.y != drawn.y) continue;
    s.alpha *= kBlinkAlpha;
    return;
  }
}

void HitFeedback::draw_pulse(rt::World& w) const {
  const double W = rt::kScreenWidth, H = rt::kScreenHeight, t = kPulseBand;
  const double a = kPulseAlpha * fading(age_, kPulseFrames);
  double d = 0;  // each band's inset from the edge
  for (const double falloff : kPulseFalloff) {
    const double alpha = a * falloff;
    draw_screen_rect(w, d, d, W - d, d + t, kHitRed, alpha);                  // top
    draw_screen_rect(w, d, H - d - t, W - d, H - d, kHitRed, alpha);          // bottom
    draw_screen_rect(w, d, d + t, d + t, H - d - t, kHitRed, alpha);          // left
    draw_screen_rect(w, W - d - t, d + t, W - d, H - d - t, kHitRed, alpha);  // right
    d += t;
  }
}

void HitFeedback::draw_heart(rt::World& w) const {
  const rt::CameraView view(w.camera());
  const double sx = view.screen_x(x_, y_);
  const double sy = view.screen_y(x_, y_) - kHeartAbove - kHeartRise * age_;
  const double alpha = age_ < kHeartSolidFrames
                           ? 1
                           : fading(age_ - kHeartSolidFrames, kHeartFrames - kHeartSolidFrames);
  draw_screen_sprite(w, w.sprite_id("spr_PowerUps_14_VIDA"), sx, sy, kHeartScale, rt::colour::white,
                     alpha);
}

void HitFeedback::jolt(rt::World& w) const {
  // Back and forth every two frames, dying away: a knock, not a shake.
  const double side = (age_ / 2) % 2 == 0 ? 1 : -1;
  const double left = fading(age_, kJoltFrames);
  w.draw_list().jolt = {side * kJoltX * left, -side * kJoltY * left};
}

}  // namespace updraft
