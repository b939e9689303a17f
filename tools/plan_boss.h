// The planner's boss fights: where the course planner flies a course to its finish, this one holds
// the craft where its shots reach the boss parts and dodges what the boss fires, until every main
// part has burst and the level completed screen opens.
#pragma once

#include <cstdint>
#include <string>

namespace updraft {

struct BossFight {
  int level;  // a boss level that has its own scene
  uint64_t seed;
  double margin;  // px of clearance from harm that the plan pays to keep
  int plane;      // avion
  double coins;   // the coin total the fight starts with: it gives the lives and the fire rate
};

// Writes the fight's finger script, with the notes that start its replay in the same state, to
// the standard output and its outcome to the standard error; 0 when the boss was beaten.
int plan_boss_fight(const BossFight& fight);

// Flies a committed fight's script from the same state and writes its outcome and closest pass
// to the standard error as a plan does; 0 when the boss was beaten.
int follow_boss_fight(const BossFight& fight, const std::string& script_text);

}  // namespace updraft
