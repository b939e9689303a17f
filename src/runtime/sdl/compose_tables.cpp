/*
 * Sets one environment variable, leaving a value already there untouched.
 */
#include "runtime/sdl/compose_tables.h"

#include <cstdlib>

namespace updraft::sdl {

void skip_compose_tables() {
  setenv("XCOMPOSEFILE", "/dev/null", /*overwrite=*/0);
}

}  // namespace updraft::sdl
