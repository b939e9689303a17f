/*
 * Draws the level's number and, except on boss levels, a progress line measured from the camera
 * rather than the craft, so steering does not move it. Each draw finds the finish afresh, turns
 * the camera's left edge into a share of the course and scales the fill by it. Nothing is kept
 * between frames.
 */
#include "level/level_hud.h"

#include <algorithm>

#include "common/drift.h"
#include "common/kind_ref.h"
#include "runtime/screen.h"
#include "state/context.h"
#include "state/screen_draw.h"
#include "state/text.h"

namespace updraft {
namespace {

const KindRef kMeta{"obj_meta"};

constexpr double kCraftStartX = 400;  // where the level controller puts the craft
constexpr double kCraftAheadOfLeft = 40;
constexpr double kFinishBeforeEnd = 100;  // where a course's marker stands when none is found

constexpr double kLineHeight = 6;  // px of dark track along the top edge
constexpr double kFillInset = 1;   // the fill inside it
constexpr double kTrackAlpha = 0.5;
constexpr uint32_t kFillColour = 0xffd84a;
constexpr double kNumberX = 10, kCaptionY = 9, kNumberY = 22;

double finish_x(rt::World& w) {
  const rt::KindId meta = kMeta.find(w);
  const rt::Entity* marker = meta == rt::kNoKind ? nullptr : w.first(meta);
  return marker ? marker->x : w.scene_width() - kFinishBeforeEnd;
}

void draw_progress_line(rt::World& w) {
  const double share = course_progress(w.camera().L, finish_x(w));
  const double W = rt::kScreenWidth;
  // The track goes first so that the fill lies over it, from 1 to 5 px down, leaving a dark rim
  // above and below.
  draw_screen_rect(w, 0, 0, W, kLineHeight, rt::colour::black, kTrackAlpha);
  if (share > 0)
    draw_screen_rect(w, 0, kFillInset, W * share, kLineHeight - kFillInset, kFillColour, 1);
}

void draw_level_number(rt::World& w) {
  const GameState& g = gs(w);
  draw_screen_text(
      w, text_at(rt::FontId::font_12, texto_etiqueta(w, LabelKey::texto_nivel, g.language),
                 kNumberX, kCaptionY, rt::HAlign::Left, rt::VAlign::Top));
  draw_screen_text(w, text_at(rt::FontId::font_20, whole_text(g.nivel), kNumberX, kNumberY,
                              rt::HAlign::Left, rt::VAlign::Top));
}

}  // namespace

double course_progress(double camera_left, double finish_x) {
  // With the finish at 4400, a left edge of 360 gives 0 and one of 2360 gives 2000 / 4000 = 0.5.
  const double travelled = camera_left + kCraftAheadOfLeft - kCraftStartX;
  const double length = finish_x - kCraftStartX;
  // A finish at or before the start counts as reached, which also keeps a zero length out of the
  // division.
  if (length <= 0) return 1;
  return std::clamp(travelled / length, 0.0, 1.0);
}

void draw_level_hud(rt::World& w) {
  if (!on_boss_level(w)) draw_progress_line(w);
  draw_level_number(w);
}

}  // namespace updraft
