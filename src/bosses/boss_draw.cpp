/*
 * Turns a part's drawing row into draw calls. draw_boss_part looks up the linked part and the
 * craft once, then walks the row's steps in order; a step whose condition fails is skipped and the
 * rest still run. The body and the decorations get their angle from one shared helper, which needs
 * a living craft for some facings.
 */
#include "bosses/boss_draw.h"

#include "bosses/boss.h"
#include "bosses/fields.h"
#include "bosses/health_bar.h"
#include "runtime/geometry.h"

namespace updraft {
namespace {

using namespace boss;

constexpr double kAimAhead = 100;  // the cannons of boss 08 aim this far ahead of the craft

// The three facings that aim at the craft dereference `craft`, so the caller must rule out null
// for them first.
double facing(const rt::Entity& e, Facing f, const rt::Entity* craft) {
  switch (f) {
    case Facing::Own:
      return e.image_angle;
    case Facing::Upright:
      return 0;
    case Facing::Angulo:
      return e[angulo];
    case Facing::ToCraft:
      return rt::point_direction(e[prev_x], e[prev_y], craft->x, craft->y);
    case Facing::ToCraftPlus180:
      return rt::point_direction(e[prev_x], e[prev_y], craft->x, craft->y) + 180;
    case Facing::AheadOfCraftPlus180:
      return rt::point_direction(e[prev_x], e[prev_y], craft->x + kAimAhead, craft->y) + 180;
  }
  return e.image_angle;
}

bool needs_craft(Facing f) {
  return f == Facing::ToCraft || f == Facing::ToCraftPlus180 || f == Facing::AheadOfCraftPlus180;
}

}  // namespace

void draw_boss_part(rt::World& w, const rt::Entity& e, const BossKind& b) {
  const rt::Entity* link = linked(w, b);
  const rt::Entity* craft = the_craft(w);
  for (const DrawStep& s : b.draw->steps) {
    if (s.when == When::LinkExists && !link) continue;
    if (s.when == When::LinkGone && link) continue;
    if (s.when == When::CraftExists && !craft) continue;
    // A row may use a craft facing without the CraftExists condition, so the step is dropped here
    // before facing() reads the craft.
    if (needs_craft(s.facing) && !craft) continue;
    // Falls back to the part itself once the link is gone. Only position and life come from `src`;
    // frame, scale, angle and tint stay this part's.
    const rt::Entity& src = s.source == Source::Link && link ? *link : e;
    switch (s.item) {
      case DrawItem::Sprite:
        w.draw_sprite(w.sprite_id(s.sprite), e.frame, src.x + s.dx, src.y + s.dy, e.xscale * s.xmul,
                      e.yscale * s.ymul, facing(e, s.facing, craft), e.tint, e.alpha);
        break;
      case DrawItem::Body:
        w.draw_sprite(e.sprite, e.frame, src.x, src.y, e.xscale, e.yscale,
                      facing(e, s.facing, craft), e.tint, e.alpha);
        break;
      case DrawItem::MainBar:
        draw_health_bar(w, BarPlace::Main, src[vida], src[vida_max]);
        break;
      case DrawItem::SecondBar:
        draw_health_bar(w, BarPlace::Second, src[vida], src[vida_max]);
        break;
    }
  }
}

}  // namespace updraft
