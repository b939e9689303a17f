// What each boss part draws, in order: decorations, body and health bars.
#include "bosses/roster.h"

namespace updraft {

namespace {

using I = DrawItem;

// Only the item is named, so the other fields keep the defaults DrawStep declares; own_main_bar()
// and own_second_bar() rely on the same defaults.
DrawStep body() {
  return {I::Body};
}
// Fields fill by position, so when and source must be written out to reach facing, the fourth.
// Bosses 03 and 115 use this step for both of their parts, which have a constant spin in
// boss_parts().
DrawStep body_upright() {
  return {I::Body, When::Always, Source::Self, Facing::Upright};
}
// A rider's body at its main part's position, turned by its own angle, while the main part lives.
DrawStep body_on_main() {
  // Source::Link needs a linked part to read from, hence its pairing with When::LinkExists here
  // and in the other link steps below.
  return {I::Body, When::LinkExists, Source::Link};
}
// The parameters are not in DrawStep's field order: when comes last here but second in the step.
// The cannon of boss 02, with 10, 0, 1.05, 1, CraftExists, becomes dx 10, dy 0, xmul 1.05, ymul 1
// and is drawn while the craft exists. To give a condition, a row must also spell out the offsets
// and scales before it, as boss 15 does with 0, 0, 1, 1.
DrawStep deco(const char* sprite, Facing facing, double dx = 0, double dy = 0, double xmul = 1,
              double ymul = 1, When when = When::Always) {
  return {I::Sprite, when, Source::Self, facing, sprite, dx, dy, xmul, ymul};
}
DrawStep deco_on_main(const char* sprite) {
  return {I::Sprite, When::LinkExists, Source::Link, Facing::Own, sprite};
}
DrawStep own_main_bar() {
  return {I::MainBar};
}
// Mounted and twin parts report in the second bar, which leaves the main bar to the main part of
// the pair.
DrawStep own_second_bar() {
  return {I::SecondBar};
}
// A twin part that leaves its bar to its main part shows its own once the main part is gone.
DrawStep own_second_bar_alone() {
  // Used by 03_B and 115_B. Their main parts draw link_second_bar() while the twin exists, so the
  // twin's bar has one drawer at a time: the main part while it lives, then the twin itself.
  return {I::SecondBar, When::LinkGone};
}
// The bar of the linked part, while it exists: its main bar or its second bar.
DrawStep link_main_bar() {
  return {I::MainBar, When::LinkExists, Source::Link};
}
DrawStep link_second_bar() {
  return {I::SecondBar, When::LinkExists, Source::Link};
}

}  // namespace

// Steps run in list order, so a later one lands on top of an earlier one: the body of 04_A covers
// its bar, while the bar of 05_A covers its body. Moving an entry within a row changes the
// picture.
const std::vector<DrawRow>& boss_drawing() {
  using F = Facing;
  // Built on the first call and kept for the rest of the program, so the returned reference stays
  // valid. In pairs such as 06_A and 06_B, each part draws its own bar and its partner's; when one
  // is gone, the survivor's LinkExists step drops out and its own bar remains.
  static const std::vector<DrawRow> rows = {
      {{"obj_boss_01_A", "obj_boss_105_A"}, {body(), own_main_bar(), link_second_bar()}},
      {{"obj_boss_01_B", "obj_boss_12_B", "obj_boss_14_B", "obj_boss_105_B"},
       {body_on_main(), link_main_bar(), own_second_bar()}},
      {{"obj_boss_02_A"},
       {deco("spr_boss_02_Helices", F::Angulo, 15, -90, 1, 1.05),
        deco("spr_boss_02_Helices", F::Angulo, 15, 90, 1, 1.05), body(),
        deco("spr_boss_02_canon", F::ToCraftPlus180, 10, 0, 1.05, 1, When::CraftExists),
        own_main_bar()}},
      {{"obj_boss_03_A"},
       {deco("spr_boss_03_A_Escudo", F::Own), body_upright(), own_main_bar(), link_second_bar()}},
      {{"obj_boss_03_B"},
       {deco("spr_boss_03_A_Escudo", F::Own), body_upright(), own_second_bar_alone()}},
      {{"obj_boss_04_A"},
       {deco("spr_boss_04_Helices", F::Angulo, 0, 0, 1.05, 1.05), own_main_bar(), body()}},
      {{"obj_boss_04_A_Escudo"}, {deco_on_main("spr_boss_04_A_Escudo"), link_main_bar()}},
      {{"obj_boss_05_A"},
       {deco("spr_boss_05_A_Helices", F::Angulo, 0, 0, 1.05, 1.05), body(), own_main_bar()}},
      {{"obj_boss_06_A"},
       {deco("spr_boss_06_helice", F::Angulo), body(), own_main_bar(), link_second_bar()}},
      {{"obj_boss_06_B"},
       {deco("spr_boss_06_helice", F::Angulo), body(), own_second_bar(), link_main_bar()}},
      {{"obj_boss07_A", "obj_boss_12_A", "obj_boss_20_A", "obj_boss_110_A", "obj_boss_125_A"},
       {body(), own_main_bar()}},
      {{"obj_boss_8_A"},
       {body(), deco("spr_boss_08_A_izq", F::AheadOfCraftPlus180, 0, -96, 1, 1, When::CraftExists),
        deco("spr_boss_08_A_izq", F::AheadOfCraftPlus180, 0, 96, 1, 1, When::CraftExists),
        own_main_bar()}},
      {{"obj_boss_9_A", "obj_boss_9_B", "obj_boss_10_A", "obj_boss_10_B", "obj_boss_11_A",
        "obj_boss_11_B"},
       {body(), own_main_bar()}},
      {{"obj_boss_13_A"}, {deco("spr_boss_13_Helice", F::Angulo), body(), own_main_bar()}},
      {{"obj_boss_14_A"},
       {deco("spr_boss_14_Helice", F::Angulo, -17, -78),
        deco("spr_boss_14_Helice", F::Angulo, -17, 78), body(), own_main_bar(), link_second_bar()}},
      {{"obj_boss_15_A"},
       {deco("spr_boss_15_B", F::Angulo, 0, 0, 1, 1, When::CraftExists),
        {I::Body, When::CraftExists, Source::Self, F::ToCraft},
        own_main_bar()}},
      {{"obj_boss_16_A"},
       {deco("spr_boss_16_B", F::Angulo), body(), own_main_bar(), link_second_bar()}},
      {{"obj_boss_16_B"},
       {deco("spr_boss_16_B", F::Angulo), body(), own_second_bar(), link_main_bar()}},
      {{"obj_boss_17_A"},
       {deco("spr_boss_17_B", F::Angulo, 7.5, 0), body(), own_main_bar(), link_second_bar()}},
      {{"obj_boss_17_B"},
       {deco("spr_boss_17_B", F::Angulo, 7.5, 0), body(), own_second_bar(), link_main_bar()}},
      {{"obj_boss_18_A"}, {deco("spr_boss_18_A_Helices", F::Angulo), body(), own_main_bar()}},
      {{"obj_boss_18_B"}, {deco("spr_boss_18_B_Helices", F::Angulo), body(), own_main_bar()}},
      {{"obj_boss_19_A", "obj_boss_130_A"}, {body(), own_main_bar(), link_second_bar()}},
      {{"obj_boss_19_B", "obj_boss_130_B"}, {body(), own_second_bar(), link_main_bar()}},
      {{"obj_boss_115_A"},
       {deco("spr_boss_115_A_Escudo", F::Own), own_main_bar(), link_second_bar(), body_upright()}},
      {{"obj_boss_115_B"},
       {body_upright(), deco("spr_boss_115_A_Escudo", F::Own), own_second_bar_alone()}},
      {{"obj_boss_120_A"}, {own_main_bar(), body()}},
      {{"obj_boss_120_A_Escudo"}, {deco_on_main("spr_boss_120_A_Escudo"), link_main_bar()}},
  };
  return rows;
}

}  // namespace updraft
