// The skill object obj_PowerUps, the shield, flash, beam or blast that rides on the craft, with
// its settings for each plane that makes one.
#pragma once

#include "runtime/kind.h"

namespace updraft::planes {

namespace powerups {
enum Field : int {
  vlc,      // spin added to the rotation angle each frame, degrees
  control,  // plane 6's flash: 0 shown, 1 hidden
};
}

// How the skill object looks and reaches, per plane.
enum class SkillLook { OnCraft, Flash, Beam, Blast };

struct SkillObjectSetting {
  int plane;
  const char* sprite;
  double vlc;
  double escudo;
  double depth;
  double frame_speed;
  double lifetime;  // seconds of timer 0; 0: it does not end by time
  SkillLook look;
};

// The setting for `avion`, or null for a plane that never makes a skill object.
const SkillObjectSetting* skill_object_setting(double avion);

inline constexpr double kSkillObjectReach = 650;  // it clears what lies less than this ahead of L
inline constexpr double kBlastGrowth = 0.4;
inline constexpr double kBlastEnd = 4;
inline constexpr double kBeamAhead = 15;

void register_powerups_kind(rt::KindRegistry& kinds);

}  // namespace updraft::planes
