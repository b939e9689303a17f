// Drawing a boss part by its drawing row: decorations, body and health bars in the row's order.
#pragma once

#include "runtime/world.h"

namespace updraft {

struct BossKind;

void draw_boss_part(rt::World& w, const rt::Entity& e, const BossKind& b);

}  // namespace updraft
