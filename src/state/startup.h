// The start-up work that the menu's play button does when it is created, every time the menu
// opens: analytics client start, the "GameStart" screen view, the save file's load, and, once per
// run of the game, the banner advert.
#pragma once

#include <string>

#include "runtime/platform.h"
#include "runtime/world.h"
#include "state/config.h"

namespace updraft {

// UPDRAFT_VERSION is the project's version, set once in CMakeLists.txt.
inline constexpr const char* kAnaliticasVersion = "Version " UPDRAFT_VERSION;

// The analytics tracking identifier: the configured one on Android, "" on iOS, 0 elsewhere.
std::string tracking_id_for(rt::OperatingSystem os, const Config& config);

// Runs before anything else of the play button `boton`; the banner is made at its position.
void script_arranque_del_menu(rt::World& w, const rt::Entity& boton);

}  // namespace updraft
