/*
 * Calls each screen's own registration function in a fixed order; kinds are numbered as they are
 * registered, so moving or inserting a call shifts the numbers of the kinds after it.
 */
#include "screens/kinds.h"

#include "runtime/kind.h"
#include "screens/level_select.h"
#include "screens/menu.h"
#include "screens/pause_panel.h"
#include "screens/plane_select.h"
#include "screens/results.h"
#include "screens/settings.h"

namespace updraft {

void register_screens_kinds(rt::KindRegistry& kinds, const planes::Roster& planes) {
  register_menu_kinds(kinds);
  register_level_select_kinds(kinds);
  register_plane_select_kinds(kinds, planes);
  register_result_kinds(kinds);
}

void register_panel_kinds(rt::KindRegistry& kinds) {
  register_settings_kinds(kinds);
  register_pause_panel_kinds(kinds);
}

}  // namespace updraft
