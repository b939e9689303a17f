// The desktop entry point: the game in a window, or, with --screenshot, a headless run whose
// last frame is written as a PNG, or, with --label-sheet, every label drawn in every font.
#pragma once

#include "app/cli.h"

namespace updraft {

int run_desktop(const CliOptions& options);

}  // namespace updraft
