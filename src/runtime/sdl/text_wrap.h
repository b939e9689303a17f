// Breaking a text into lines no wider than a wrap width, as the game's texts ask: at spaces,
// and, in scripts written without spaces, between letters when no space fits. A word too
// long for a line in a spaced script stays whole on a line of its own.
#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace updraft::sdl {

// Width of a piece of text as it would be drawn, in pixels.
using MeasureText = std::function<double(std::string_view)>;

// How much of a text is laid out. A box shows only so many lines of so many characters; laying
// out the rest of a text of megabytes would cost time and memory by its length, for nothing seen.
struct WrapBounds {
  size_t lines = std::numeric_limits<size_t>::max();       // lines past these are dropped
  size_t line_bytes = std::numeric_limits<size_t>::max();  // a longer line or word is cut
};

// `wrap` < 0 breaks only at newlines. Spaces at a break are dropped.
std::vector<std::string> wrap_lines(std::string_view text, double wrap, bool break_anywhere,
                                    const MeasureText& width, WrapBounds bounds = {});

}  // namespace updraft::sdl
