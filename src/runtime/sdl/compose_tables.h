// Start-up work on X11 that a game without typed text does not need.
#pragma once

namespace updraft::sdl {

// The game reads touches, clicks and single keys, never typed text. As SDL's video starts on
// X11 it opens an input method for typed text, and libX11 then reads the locale's compose
// tables, which turn key sequences into accented letters: thousands of lines, a character at a
// time, about 6 ms of a start-up of 40. An empty table skips that and changes nothing for a
// single key. A table the user names (XCOMPOSEFILE) is kept. Call before SDL's video starts.
void skip_compose_tables();

}  // namespace updraft::sdl
