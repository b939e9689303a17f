// The area bomb obj_bomba_area and the web obj_web.
#pragma once

#include "runtime/kind.h"

namespace updraft {

void register_bomba_web_kinds(rt::KindRegistry& kinds);

}  // namespace updraft
