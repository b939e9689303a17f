#include "runtime/sdl/rasteriser.h"

#include <cstdlib>

namespace updraft::sdl {

void prefer_one_rasteriser_thread() {
  setenv("LP_NUM_THREADS", "1", /*overwrite=*/0);
}

}  // namespace updraft::sdl
