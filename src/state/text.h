// Text as the shell and the screens draw it: a text command with the usual defaults, shadowed
// text (a black copy, then the white text over it), and the number forms they show.
#pragma once

#include <string>

#include "runtime/world.h"

namespace updraft {

// White, fully opaque, unturned, unscaled and unwrapped, unless the caller changes it.
rt::TextCmd text_at(rt::FontId font, std::string text, double x, double y, rt::HAlign halign,
                    rt::VAlign valign);

// Draws a black copy of `white` moved by (black_dx, black_dy), then `white` itself in white.
void draw_shadowed(rt::World& w, rt::TextCmd white, double black_dx, double black_dy);

// A whole number as text: 12, -1.
std::string whole_text(double v);
// A whole number with leading zeros to `digits` digits: (7, 3) gives 007, (1234, 3) gives 1234.
std::string zero_padded(double v, int digits);

}  // namespace updraft
