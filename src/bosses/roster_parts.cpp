// Every boss part of both series: role, hit points, entry, path and spins.
#include <string>

#include "bosses/roster.h"

namespace updraft {

namespace {
// Large but finite: ten million times the 500 of the toughest main parts. It does not fit a 32-bit
// int, so it has to stay a double, which still holds it exactly: taking 1 away leaves
// 4,999,999,999. The Armoured parts of bosses 9, 10, 11 and 18 use it.
constexpr double kArmour = 5'000'000'000;  // an armoured segment is practically indestructible
// A shield stops every shot and only a skill object wears it, so a plane without one could never
// reach the part inside: the shields of bosses 04 and 120 start worn through and burst as their
// boss flies in, above the screen.
constexpr double kBrokenShield = -1;
}  // namespace

// Main parts with a mounted, twin or shield partner link to it and it links back; armoured parts
// link to a main part whose own link is empty. Mounted and shield rows have zero entry speed and
// threshold and no path. Armoured rows repeat the entry, path and speeds of their main part, so a
// change to one must be made to both. The decoration value is nonzero just for the parts that
// boss_drawing() gives a sprite facing Angulo, such as 02_A with 15; a new part with such a sprite
// needs a value here as well.
const std::vector<PartRow>& boss_parts() {
  using R = Role;
  using S = Spin;
  // kind, role, link, vida, entry speed, threshold, path, path speed, spin, spin step,
  // decoration, wounded phase [, body sprite]
  static const std::vector<PartRow> rows = {
      {"obj_boss_01_A", R::Main, "obj_boss_01_B", 100, -2, 950, "path_boss_01", 3, S::None, 0, 0,
       false},
      {"obj_boss_01_B", R::Mounted, "obj_boss_01_A", 100, 0, 0, "", 0, S::None, 0, 0, false},
      {"obj_boss_02_A", R::Main, "", 150, -2, 950, "path_boss_02", 3, S::None, 0, 15, false},
      {"obj_boss_03_A", R::Main, "obj_boss_03_B", 100, -2, 950, "path_boss_03", 2, S::Constant, 10,
       0, false},
      {"obj_boss_03_B", R::Twin, "obj_boss_03_A", 100, -2, 950, "path_boss_03", 2, S::Constant, 10,
       0, false},
      {"obj_boss_04_A", R::Main, "obj_boss_04_A_Escudo", 150, -2, 850, "path_boss_04", 3,
       S::Constant, 2, 15, false},
      {"obj_boss_04_A_Escudo", R::Shield, "obj_boss_04_A", kBrokenShield, 0, 0, "", 0, S::Constant,
       -3, 0, false},
      {"obj_boss_05_A", R::Main, "", 250, -2, 900, "path_boss_05", 2, S::None, 0, 15, false},
      {"obj_boss_06_A", R::Main, "obj_boss_06_B", 150, -2, 825, "path_boss_06_A", 3, S::Wounded, -4,
       25, true},
      {"obj_boss_06_B", R::Twin, "obj_boss_06_A", 150, -2, 825, "path_boss_06_B", 3, S::Wounded, 4,
       25, true},
      {"obj_boss07_A", R::Main, "", 150, -2, 950, "path_boss_07", 3, S::Constant, 3, 0, false},
      {"obj_boss_8_A", R::Main, "", 500, -2, 920, "path_boss_08", 0.5, S::None, 0, 0, false},
      {"obj_boss_9_A", R::Main, "", 200, -5, 875, "path_boss_09", 5, S::FacesDirection, 0, 0,
       false},
      {"obj_boss_9_B", R::Armoured, "obj_boss_9_A", kArmour, -5, 875, "path_boss_09", 5,
       S::FacesDirection, 0, 0, false},
      {"obj_boss_10_A", R::Main, "", 200, -5, 450, "path_boss_10", 5, S::FacesDirection, 0, 0,
       false},
      {"obj_boss_10_B", R::Armoured, "obj_boss_10_A", kArmour, -5, 450, "path_boss_10", 5,
       S::FacesDirection, 0, 0, false},
      {"obj_boss_11_A", R::Main, "", 200, -5, 900, "path_boss_11", 5, S::FacesDirection, 0, 0,
       false},
      {"obj_boss_11_B", R::Armoured, "obj_boss_11_A", kArmour, -5, 900, "path_boss_11", 5,
       S::FacesDirection, 0, 0, false},
      {"obj_boss_12_A", R::Main, "obj_boss_12_B", 200, -2, 900, "path_boss_12", 2, S::Constant, 7.5,
       0, false},
      {"obj_boss_12_B", R::Mounted, "obj_boss_12_A", 100, 0, 0, "", 0, S::Constant, 6, 0, false},
      {"obj_boss_13_A", R::Main, "", 150, -2, 950, "path_boss_13", 3, S::Constant, 5, 25, false},
      {"obj_boss_14_A", R::Main, "obj_boss_14_B", 150, -2, 950, "path_boss_14", 3, S::None, 0, 25,
       false},
      {"obj_boss_14_B", R::Mounted, "obj_boss_14_A", 100, 0, 0, "", 0, S::None, 0, 0, false},
      {"obj_boss_15_A", R::Main, "", 250, -5, 600, "path_boss_15", 5, S::Constant, 3, 10, false},
      {"obj_boss_16_A", R::Main, "obj_boss_16_B", 200, 2, 600, "path_boss_16_A", 3, S::None, 0, 10,
       false},
      {"obj_boss_16_B", R::Twin, "obj_boss_16_A", 200, -2, 600, "path_boss_16_B", 3, S::None, 0, 10,
       false, "spr_boss_16_B_cuerpo"},
      {"obj_boss_17_A", R::Main, "obj_boss_17_B", 200, -2, 825, "path_boss_17_A", 3, S::None, 0, 10,
       false},
      {"obj_boss_17_B", R::Twin, "obj_boss_17_A", 200, -2, 950, "path_boss_17_B", 3, S::None, 0, 10,
       false, "spr_boss_17_B_cuerpo"},
      {"obj_boss_18_A", R::Main, "", 200, -5, 750, "path_boss_18", 5, S::FacesDirection, 0, 10,
       false},
      {"obj_boss_18_B", R::Armoured, "obj_boss_18_A", kArmour, -5, 750, "path_boss_18", 5,
       S::FacesDirection, 0, 10, false},
      {"obj_boss_19_A", R::Main, "obj_boss_19_B", 150, -2, 825, "path_boss_19_A", 3, S::Swing, 3, 0,
       true},
      {"obj_boss_19_B", R::Twin, "obj_boss_19_A", 150, -2, 825, "path_boss_19_B", 3, S::Swing, 3, 0,
       true},
      {"obj_boss_20_A", R::Main, "", 400, -2, 900, "path_boss_20", 1, S::None, 0, 0, false},
      // The second series.
      {"obj_boss_105_A", R::Main, "obj_boss_105_B", 200, -2, 950, "path_boss_105", 3, S::None, 0, 0,
       false},
      {"obj_boss_105_B", R::Mounted, "obj_boss_105_A", 150, 0, 0, "", 0, S::None, 0, 0, false},
      {"obj_boss_110_A", R::Main, "", 300, -2, 950, "path_boss_110", 3, S::None, 0, 0, false},
      {"obj_boss_115_A", R::Main, "obj_boss_115_B", 200, -4, 950, "path_boss_115", 4, S::Constant,
       5, 0, false},
      {"obj_boss_115_B", R::Twin, "obj_boss_115_A", 200, -4, 950, "path_boss_115", 4, S::Constant,
       5, 0, false},
      {"obj_boss_120_A", R::Main, "obj_boss_120_A_Escudo", 150, -2, 850, "path_boss_120", 3,
       S::Constant, 2, 0, false},
      {"obj_boss_120_A_Escudo", R::Shield, "obj_boss_120_A", kBrokenShield, 0, 0, "", 0,
       S::Constant, -5, 0, false},
      {"obj_boss_125_A", R::Main, "", 500, -2, 900, "path_boss_05", 2, S::None, 0, 0, false},
      {"obj_boss_130_A", R::Main, "obj_boss_130_B", 300, -2, 825, "path_boss_130_A", 3, S::Wounded,
       -4, 0, true},
      {"obj_boss_130_B", R::Twin, "obj_boss_130_A", 300, -2, 825, "path_boss_130_B", 3, S::Wounded,
       4, 0, true},
  };
  // The table is built on the first call and lives until the program ends, so callers may keep
  // references to its rows.
  return rows;
}

// The name follows the kind's exact spelling, with no tidying: obj_boss07_A gives spr_boss07_A and
// obj_boss_8_A gives spr_boss_8_A. Renaming a kind therefore changes which body sprite is looked
// for, unless its row names one.
std::string body_sprite(const PartRow& part) {
  // The rows of 16_B and 17_B need this. Their derived names, spr_boss_16_B and spr_boss_17_B, are
  // the ones boss_drawing() uses for the turning decorations, so their bodies are named apart with
  // a _cuerpo ending.
  if (part.sprite) return part.sprite;
  // Drops the first four characters without checking them, so the kinds in the table must start
  // with "obj_"; a kind shorter than four would make substr throw.
  return "spr_" + std::string(part.kind).substr(4);
}

}  // namespace updraft
