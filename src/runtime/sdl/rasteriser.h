// Mesa's OpenGL on the processor (llvmpipe, as under Xvfb or on a machine without a GPU)
// spreads every frame over one thread per processor. For a 480 x 800 picture the hand-offs
// cost more processor time than they save: one rasteriser thread beside the game's draws the
// same frames in time for about a third less CPU. A hardware driver ignores the setting.
#pragma once

namespace updraft::sdl {

// Asks for one rasteriser thread unless the user has chosen a number (LP_NUM_THREADS). Call
// before the first renderer is made.
void prefer_one_rasteriser_thread();

}  // namespace updraft::sdl
