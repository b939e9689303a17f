// Generated courses for the levels that have no layout file of their own: a deterministic mix of
// coins, crates and hazards that grows harder with the level number, ending at the finish marker.
#pragma once

#include "runtime/scene.h"

namespace updraft {

// The course of non-boss level `level`; the same level always gives the same course.
rt::SceneDef generate_course(int level);

// A boss level's scene while its boss layout is missing: only the level controller.
rt::SceneDef boss_placeholder(int level);

// "room_nivel_" and the level number in three digits.
std::string level_scene_name(int level);

}  // namespace updraft
