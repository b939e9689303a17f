// The pause panel room_pausa, shown over a paused level in the panels' world: resume, the sound
// switch (the menu's own button), back to the menu, and the settings. Resume, Back, Escape and P
// ask the level to go on; the menu button asks it to leave for the menu.
#pragma once

namespace updraft::rt {
class KindRegistry;
}  // namespace updraft::rt

namespace updraft {

inline constexpr const char* kPauseScene = "room_pausa";

void register_pause_panel_kinds(rt::KindRegistry& kinds);

}  // namespace updraft
