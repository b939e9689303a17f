// Drawing placed on the screen rather than in the scene: the heads-up parts that stay put while
// a turned level camera scrolls. Positions are screen pixels (x right, y down from the top-left
// corner) and go through the camera whichever way it looks, so what is drawn stands upright.
#pragma once

#include <cstdint>

#include "runtime/world.h"

namespace updraft {

// A rectangle between two screen corners, filled or outlined.
void draw_screen_rect(rt::World& w, double x1, double y1, double x2, double y2, uint32_t colour,
                      double alpha, bool outline = false);

// A text whose x and y are a screen point, upright on the screen, with its black shadow 2 px
// right and down.
void draw_screen_text(rt::World& w, rt::TextCmd text);

// A sprite at a screen point, upright on the screen.
void draw_screen_sprite(rt::World& w, rt::SpriteId sprite, double x, double y, double scale,
                        uint32_t tint = rt::colour::white, double alpha = 1);

}  // namespace updraft
