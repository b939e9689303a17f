/*
 * Chooses the analytics identifier by operating system and runs the menu's start-up steps.
 * Analytics, the device and the ini store may each be null, and the steps that need them are then
 * skipped or fall back.
 */
#include "state/startup.h"

#include "state/context.h"

namespace updraft {

std::string tracking_id_for(rt::OperatingSystem os, const Config& config) {
  switch (os) {
    case rt::OperatingSystem::Android:
      return config.analytics_tracking_android;
    case rt::OperatingSystem::IOS:
      return "";
    case rt::OperatingSystem::Other:
      break;
  }
  return "0";
}

void script_arranque_del_menu(rt::World& w, const rt::Entity& boton) {
  GameState& g = gs(w);
  rt::Platform& p = w.platform();
  g.analiticas_version = kAnaliticasVersion;
  if (p.analytics) {
    const rt::OperatingSystem os = p.device ? p.device->os() : rt::OperatingSystem::Other;
    p.analytics->start(tracking_id_for(os, g.config), 0);
    p.analytics->screen_view("GameStart");
  }
  // Repeated at every menu opening, so values in memory that were not saved before are replaced by
  // the file's.
  if (p.ini && p.device) script_cargar_datos(g, *p.ini, *p.device);
  if (!g.banner_created) {
    g.banner_created = true;
    w.create("objAddBanner", boton.x, boton.y);
  }
}

}  // namespace updraft
