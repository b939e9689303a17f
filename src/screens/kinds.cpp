#include "screens/kinds.h"

#include "runtime/kind.h"
#include "screens/level_select.h"
#include "screens/menu.h"
#include "screens/plane_select.h"
#include "screens/results.h"

namespace updraft {

void register_screens_kinds(rt::KindRegistry& kinds) {
  register_menu_kinds(kinds);
  register_level_select_kinds(kinds);
  register_plane_select_kinds(kinds);
  register_result_kinds(kinds);
}

}  // namespace updraft
