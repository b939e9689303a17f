/*
 * Changes nothing but an environment variable and SDL hints, which later renderer creation picks
 * up; a thread count already set is kept.
 */
#include "runtime/sdl/rasteriser.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace updraft::sdl {

void prefer_one_rasteriser_thread() {
  setenv("LP_NUM_THREADS", "1", /*overwrite=*/0);
}

void use_render_driver(const char* driver) {
  if (!driver || !*driver) return;
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
  if (std::strcmp(driver, "software") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

}  // namespace updraft::sdl
