#include "state/level_launch.h"

#include <cmath>

#include "runtime/real.h"
#include "state/common_keys.h"
#include "state/levels.h"
#include "state/text.h"

namespace updraft {

std::string escena_del_nivel(double nivel) {
  const double whole = std::round(nivel);
  if (!rt::eq(nivel, whole)) return "";
  for (const LevelSeries& series : kLevelSeries) {
    if (whole >= series.first && whole <= series.last) return "room_nivel_" + zero_padded(whole, 3);
    // One past a series' last level: the player has finished it.
    if (rt::eq(whole, series.last + 1)) return kMenuScene;
  }
  return "";
}

}  // namespace updraft
