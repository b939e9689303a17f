// Every test program runs without a display or a sound card: SDL is pointed at its dummy video
// and audio drivers before any test starts, unless the caller chose drivers of its own.
#include <cstdlib>

namespace {

const bool kHeadlessDrivers = [] {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return true;
}();

}  // namespace
