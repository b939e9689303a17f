// The window as a module of its own: the game's executable loads it only when a run opens a
// window or draws a screenshot, and calls this one entry point.
#include "desktop/desktop.h"

extern "C" __attribute__((visibility("default"))) int updraft_run_desktop(
    const updraft::CliOptions& options) {
  return updraft::run_desktop(options);
}
