// The settings screen room_ajustes, reached from the menu and from a paused level's panel: the
// sound volume in steps, the reduce-flashing switch, and back. From the menu it is a screen like
// the others (the common keys, the banner); over a paused level it runs in the panels' world,
// where Back, Escape and P return to the pause panel.
#pragma once

#include <string>

namespace updraft::rt {
class KindRegistry;
}  // namespace updraft::rt

namespace updraft {

inline constexpr const char* kSettingsScene = "room_ajustes";

// The volume as the screen shows it: "70%".
std::string texto_volumen(double volume);

void register_settings_kinds(rt::KindRegistry& kinds);

}  // namespace updraft
