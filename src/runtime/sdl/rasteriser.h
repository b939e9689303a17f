// How the pixels get made on a machine without a GPU, as under Xvfb.
#pragma once

namespace updraft::sdl {

// Mesa's OpenGL on the processor (llvmpipe) spreads every frame over one thread per
// processor. For a 480 x 800 picture the hand-offs cost more processor time than they save:
// one rasteriser thread beside the game's draws the same frames in time for about a third less
// CPU. A hardware driver ignores the setting. Asks for one thread unless the user has chosen a
// number (LP_NUM_THREADS). Call before the first renderer is made.
void prefer_one_rasteriser_thread();

// Names SDL's render driver (empty: SDL's choice). SDL's software renderer draws into the
// window's own pixels; left to itself on X11 it would then copy them every frame into a texture
// of an OpenGL renderer made just for that, which on llvmpipe costs far more than the drawing
// (2.7 ms of CPU a frame to present a black 480 x 800 screen, against 0.07 ms when SDL hands
// the pixels to the window itself). Call before the renderer is made.
void use_render_driver(const char* driver);

}  // namespace updraft::sdl
