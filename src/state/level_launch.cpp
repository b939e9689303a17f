#include "state/level_launch.h"

#include <cmath>

#include "runtime/real.h"
#include "state/common_keys.h"
#include "state/text.h"

namespace updraft {
namespace {

// One row of the launch table: levels first to last open the level's own scene, or `scene`.
struct LaunchRow {
  int first, last;
  const char* scene;  // nullptr: the level's own scene
};
constexpr LaunchRow kLaunchTable[] = {
    {1, 100, nullptr},
    {101, 101, kMenuScene},
    {108, 130, nullptr},
    {131, 131, kMenuScene},
};

}  // namespace

std::string escena_del_nivel(double nivel) {
  const double whole = std::round(nivel);
  if (!rt::eq(nivel, whole)) return "";
  for (const LaunchRow& row : kLaunchTable) {
    if (whole < row.first || whole > row.last) continue;
    return row.scene ? row.scene : "room_nivel_" + zero_padded(whole, 3);
  }
  return "";
}

}  // namespace updraft
