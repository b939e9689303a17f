/*
 * Builds text commands, draws them with a shadow and turns reals into whole-number text. Callers
 * usually start from text_at, change the fields they need and pass the result on to be drawn.
 */
#include "state/text.h"

#include <cmath>
#include <cstdio>

namespace updraft {

rt::TextCmd text_at(rt::FontId font, std::string text, double x, double y, rt::HAlign halign,
                    rt::VAlign valign) {
  return rt::TextCmd{.font = font,
                     .text = std::move(text),
                     .x = x,
                     .y = y,
                     .halign = halign,
                     .valign = valign,
                     .wrap_width = -1,
                     .line_sep = -1,
                     .angle = 0,
                     .xscale = 1,
                     .yscale = 1,
                     .colour = rt::colour::white,
                     .alpha = 1};
}

void draw_shadowed(rt::World& w, rt::TextCmd white, double black_dx, double black_dy) {
  rt::TextCmd black = white;
  black.x += black_dx;
  black.y += black_dy;
  black.colour = rt::colour::black;
  w.draw_text(std::move(black));
  // The caller's colour is overridden, while its alpha, angle and scale apply to both copies.
  white.colour = rt::colour::white;
  w.draw_text(std::move(white));
}

std::string whole_text(double v) {
  // Rounds to the nearest whole number, halves away from zero: 2.5 gives 3.
  return std::to_string(std::llround(v));
}

std::string zero_padded(double v, int digits) {
  char buf[32];
  // The width counts a minus sign, so (-7, 3) gives -07. The buffer holds 31 characters, and
  // longer output is cut.
  std::snprintf(buf, sizeof buf, "%0*lld", digits, static_cast<long long>(std::llround(v)));
  return buf;
}

}  // namespace updraft
