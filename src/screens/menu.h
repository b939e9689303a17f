// The main menu room_menu: the play button obj_boton_menu_play (which also draws the title, the
// blinking "Tap to start", the coin total and the version) and the rate, more-games, languages
// and sounds buttons.
#pragma once

namespace updraft::rt {
class KindRegistry;
}  // namespace updraft::rt

namespace updraft {

// UPDRAFT_VERSION is the project's version, set once in CMakeLists.txt.
inline constexpr const char* kVersionText = "v" UPDRAFT_VERSION;

void register_menu_kinds(rt::KindRegistry& kinds);

}  // namespace updraft
