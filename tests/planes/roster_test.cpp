// The plane roster's file: the committed one holds every plane as the game has always flown it,
// and a broken one is refused with its file, line and reason.
#include "planes/roster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/load_error.h"
#include "runtime/sprite.h"
#include "state/temp_dir.h"

namespace updraft::testing {
namespace {

using planes::Plane;
using planes::Roster;
using planes::ShotOffset;
using planes::Skill;

// kCommitted is built from kAssets, so kAssets must stay above it: globals of one source file are
// initialised in the order they are written.
const std::string kAssets = UPDRAFT_DEFAULT_ASSET_DIR;
const std::string kCommitted = kAssets + "/planes/roster.tsv";

// Pads the number to two digits, as the sprite names need: prefix "spr_player_" with 5 gives
// "spr_player_05".
std::string numbered(const char* prefix, int n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%02d", prefix, n);
  return buf;
}

struct Expected {
  std::vector<ShotOffset> volley;
  // Points to text that it does not own. An empty string stands for no box image, which the file
  // writes as "-".
  const char* box_image;
  Skill skill;
};

TEST(PlaneRoster, CommittedFileHoldsEveryPlaneAsFlownBefore) {
  const std::vector<ShotOffset> single = {{0, 0}};
  const Expected selectable[planes::kRosterSize] = {
      {single, "spr_PowerUps_01_monedas", Skill::HazardsToCoins},
      {single, "spr_PowerUps_02_escudo_01", Skill::Shield},
      {single, "spr_PowerUps_03_invisivilidad", Skill::Invisibility},
      {{{0, -20}, {0, 20}}, "", Skill::None},
      {single, "spr_PowerUps_05_small", Skill::Shrink},
      {single, "spr_PowerUps_06_rayo", Skill::LightningFlash},
      {{{10, -40}, {10, 0}, {10, 40}}, "", Skill::None},
      {single, "spr_PowerUps_08_rayo_recto", Skill::Beam},
      {single, "spr_PowerUps_09_disparo_veloz", Skill::RapidFire},
      {single, "spr_PowerUps_10_explosion", Skill::Blast},
      {single, "spr_PowerUps_11_clon", Skill::Clones},
      {single, "spr_PowerUps_12_escudo_02", Skill::StrongShield},
  };
  const Roster roster = Roster::load(kCommitted);
  // Stops the test here if the count is off, so that the loop looks up only planes the roster
  // holds.
  ASSERT_EQ(roster.all().size(), static_cast<std::size_t>(planes::kLastSpritePlane));
  for (int n = 1; n <= planes::kLastSpritePlane; ++n) {
    // Beyond the selectable planes: a single shot and no skill, box images up to plane 16.
    const std::string beyond_box = n <= 16 ? numbered("spr_PowerUps_", n) : "";
    // box_image borrows the characters of beyond_box, so that string has to be a named variable
    // that lives as long as want. A temporary in its place would leave the pointer dangling before
    // the comparisons.
    const Expected want = n <= planes::kRosterSize
                              ? selectable[n - 1]
                              : Expected{single, beyond_box.c_str(), Skill::None};
    const Plane& p = roster.plane(n);
    EXPECT_EQ(p.number, n);
    EXPECT_EQ(p.craft_sprite, numbered("spr_player_", n)) << n;
    // The sizes must agree before the loop below indexes both volleys by the same i.
    ASSERT_EQ(p.volley.size(), want.volley.size()) << n;
    for (std::size_t i = 0; i < want.volley.size(); ++i) {
      EXPECT_EQ(p.volley[i].dx, want.volley[i].dx) << n;
      EXPECT_EQ(p.volley[i].dy, want.volley[i].dy) << n;
    }
    EXPECT_EQ(p.box_image, want.box_image) << n;
    EXPECT_EQ(p.skill, want.skill) << n;
  }
  rt::SpriteRegistry sprites;
  sprites.load_manifest(kAssets + "/sprites/sprites.txt");
  // This check throws when a plane names a sprite the manifest lacks, and an exception that leaves
  // the test fails it, so the call needs no EXPECT around it.
  roster.check_sprites(sprites);
}

TEST(PlaneRoster, NumbersThatNameNoPlaneFlyAsPlaneOne) {
  const Roster roster = Roster::load(kCommitted);
  // The cases cover just outside the range on both sides, a fraction, and values no int can hold.
  // Converting 1e300 or NaN to an int is undefined in C++, so a lookup has to rule them out before
  // it converts.
  for (double avion : {0.0, 25.0, 2.5, -1.0, 1e300, -1e300, std::nan("")}) {
    EXPECT_EQ(roster.plane(avion).number, 1) << avion;
  }
  EXPECT_EQ(roster.plane(24).number, 24);
}

// One edit to the committed file: the first `from` becomes `to`. The error names the line that
// holds `at` after the edit.
struct BadFile {
  // Becomes part of the test's name, so it must be unique in the table and made of letters and
  // digits.
  const char* name;
  const char* from;
  const char* to;
  // Searched for in the text after the edit, so where the edit changes the start of a row, this
  // has to hold the new start.
  const char* at;
  // Only a part of the message, so details that may change, such as the line number of an earlier
  // row, can be left out.
  const char* reason;
};

// GoogleTest finds this function through the namespace of BadFile and uses it to show a failing
// case by name. Without it the struct would be printed as raw bytes.
void PrintTo(const BadFile& c, std::ostream* os) {
  *os << c.name;
}

// Lines count from 1: text on the third line has two newlines before it, and 1 + 2 = 3. Text that
// is not found gives -1, which callers can tell from a real line.
std::int64_t line_of(const std::string& text, const std::string& at) {
  const std::size_t pos = text.find(at);
  if (pos == std::string::npos) return -1;
  std::int64_t line = 1;
  for (std::size_t i = 0; i < pos; ++i) line += text[i] == '\n';
  return line;
}

// The committed file with `from` replaced by `to`, written to `dir`; its path.
std::string edited(const TempDir& dir, const std::string& from, const std::string& to) {
  std::string text = TempDir::read_file(kCommitted);
  const std::size_t pos = text.find(from);
  // EXPECT and not ASSERT, because ASSERT may only be used in functions that return void. The test
  // below then keeps replace() from being called with npos, which would throw.
  EXPECT_NE(pos, std::string::npos) << from;
  if (pos != std::string::npos) text.replace(pos, from.size(), to);
  dir.write("roster.tsv", text);
  return dir.file("roster.tsv");
}

class PlaneRosterBadFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(PlaneRosterBadFile, IsRefusedWithFileLineAndReason) {
  const BadFile& c = GetParam();
  TempDir dir;
  const std::string file = edited(dir, c.from, c.to);
  // Taken from the edited file, since an edit may remove a row and move the later ones up.
  const std::int64_t line = line_of(dir.read("roster.tsv"), c.at);
  ASSERT_GT(line, 0) << c.at;
  try {
    Roster::load(file);
    // FAIL records the failure and returns without throwing, so the handler below sees only what
    // load() throws.
    FAIL() << "the broken file loaded";
  } catch (const rt::LoadError& e) {
    EXPECT_EQ(e.file(), file);
    EXPECT_EQ(e.line(), line) << e.what();
    EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
  }
}

// One offset more than a volley may hold.
const char kNineShots[] = "0 -40, 0 -30, 0 -20, 0 -10, 0 0, 0 10, 0 20, 0 30, 0 40";

// Tabs and line ends in the search texts pin down the right place: "\tShield\n" cannot match
// inside StrongShield, and "5\tspr_player_05" cannot match plane 15's row. Most errors are
// expected on the edited row itself. PlaneTwice expects the second of the two rows, and
// PlaneMissing, whose row is gone, expects the row of plane 24.
const BadFile kBadFiles[] = {
    {"UnknownSkill", "\tShrink\n", "\tShrinking\n", "5\tspr_player_05",
     "unknown skill 'Shrinking' (one of None, HazardsToCoins, Shield,"},
    {"SkillInLowerCase", "\tShield\n", "\tshield\n", "2\tspr_player_02", "unknown skill 'shield'"},
    {"MissingColumn", "5\tspr_player_05\t0 0\t", "5\tspr_player_05\t", "5\tspr_player_05",
     "expected 5 tab-separated columns, found 4"},
    {"ExtraColumn", "\tShrink\n", "\tShrink\tyes\n", "5\tspr_player_05",
     "expected 5 tab-separated columns, found 6"},
    {"WrongHeader", "\tbox_image\t", "\tbox\t", "plane\tcraft_sprite",
     "the header must name the columns plane, craft_sprite, volley, box_image, skill"},
    {"OffsetNotANumber", "10 -40, 10 0", "10 -40, 1O 0", "7\tspr_player_07",
     "volley is not a number: '1O'"},
    {"OffsetWithoutDy", "10 -40, 10 0, 10 40", "10 -40, 10, 10 40", "7\tspr_player_07",
     "an offset must be \"dx dy\", found '10'"},
    {"OffsetInfinite", "10 -40, 10 0", "10 -40, 10 inf", "7\tspr_player_07",
     "volley is not a number: 'inf'"},
    {"EmptyItemInVolley", "10 -40, 10 0, 10 40", "10 -40, , 10 40", "7\tspr_player_07",
     "volley has an empty item"},
    {"NoShot", "5\tspr_player_05\t0 0\t", "5\tspr_player_05\t-\t", "5\tspr_player_05",
     "a volley needs at least one shot"},
    {"TooManyShots", "10 -40, 10 0, 10 40", kNineShots, "7\tspr_player_07",
     "a volley holds at most 8 shots, found 9"},
    {"PlanePastTheLast", "24\tspr_player_24", "25\tspr_player_24", "25\tspr_player_24",
     "plane must be a whole number from 1 to 24"},
    {"PlaneZero", "1\tspr_player_01", "0\tspr_player_01", "0\tspr_player_01",
     "plane must be a whole number from 1 to 24"},
    {"PlaneNotWhole", "3\tspr_player_03", "3.5\tspr_player_03", "3.5\tspr_player_03",
     "plane must be a whole number from 1 to 24"},
    {"PlaneTwice", "24\tspr_player_24", "23\tspr_player_24", "23\tspr_player_24",
     "plane 23 already has a row, on line"},
    {"PlaneMissing", "7\tspr_player_07\t10 -40, 10 0, 10 40\t-\tNone\n", "", "24\tspr_player_24",
     "plane 7 has no row"},
    {"NoCraftSprite", "5\tspr_player_05", "5\t-", "5\t-", "a plane needs its craft_sprite"},
    {"EmptyBoxImage", "\tspr_PowerUps_05_small\t", "\t\t", "5\tspr_player_05",
     "box_image is empty (write - for none)"},
};

// Names each case after its name field; by default GoogleTest would only number them.
INSTANTIATE_TEST_SUITE_P(Cases, PlaneRosterBadFile, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// Rows may come in any order, and a volley may hold as many as eight shots.
TEST(PlaneRoster, RowsInAnyOrderAndAFullVolleyLoad) {
  TempDir dir;
  std::string text = TempDir::read_file(kCommitted);
  const std::string first = "1\tspr_player_01\t0 0\tspr_PowerUps_01_monedas\tHazardsToCoins\n";
  const std::size_t pos = text.find(first);
  ASSERT_NE(pos, std::string::npos);
  // Moves plane 1's row to the end. The row carries its own newline, and the file must end with
  // one too, or the row would be joined to the one before it.
  text.erase(pos, first.size());
  text += first;
  const std::string eight = "0 -40, 0 -30, 0 -20, 0 -10, 0 10, 0 20, 0 30, 0 40";
  // 19 is the length of the three-shot volley being replaced, and has to change along with that
  // text. The replacement holds no newline, so the line numbers stay as they are.
  text.replace(text.find("10 -40, 10 0, 10 40"), 19, eight);
  dir.write("roster.tsv", text);
  const Roster roster = Roster::load(dir.file("roster.tsv"));
  EXPECT_EQ(roster.plane(1).skill, Skill::HazardsToCoins);
  // The plane remembers the line it was read from, which is now the last row and not its place by
  // number.
  EXPECT_EQ(roster.plane(1).line, line_of(text, first));
  ASSERT_EQ(roster.plane(7).volley.size(), 8u);
  EXPECT_EQ(roster.plane(7).volley.back().dy, 40);
}

// Sprites are known only once the manifest is read, so an unknown one is found by the check the
// game runs before it starts, at the line of the plane that names it.
TEST(PlaneRoster, AnUnknownSpriteIsNamedWithItsLine) {
  rt::SpriteRegistry sprites;
  sprites.load_manifest(kAssets + "/sprites/sprites.txt");
  struct Case {
    const char* from;
    const char* to;
    // Names the row of the plane, which is where the error must point even when the unknown sprite
    // is its box image.
    const char* at;
  } cases[] = {{"\tspr_PowerUps_13\t", "\tspr_PowerUps_13x\t", "13\tspr_player_13"},
               {"17\tspr_player_17", "17\tspr_player_17x", "17\tspr_player_17"}};
  for (const Case& c : cases) {
    TempDir dir;
    const std::string file = edited(dir, c.from, c.to);
    // Loading must succeed here, as it does not look at sprites. It stands outside the try, so a
    // LoadError from it would fail the test instead of being taken for the expected one.
    const Roster roster = Roster::load(file);
    std::string name = c.to;
    // Cuts the bare sprite name out of the replacement text: "\tspr_PowerUps_13x\t" loses its
    // leading tab here and the trailing one on the next line, and "17\tspr_player_17x" loses the
    // plane number.
    name.erase(0, name.find("spr_"));
    if (name.back() == '\t') name.pop_back();
    try {
      roster.check_sprites(sprites);
      // Records the failure without leaving the test, so the other case still runs.
      ADD_FAILURE() << "the unknown sprite passed: " << name;
    } catch (const rt::LoadError& e) {
      EXPECT_EQ(e.file(), file);
      EXPECT_EQ(e.line(), line_of(dir.read("roster.tsv"), c.at)) << e.what();
      EXPECT_NE(std::string(e.what()).find("unknown sprite '" + name + "'"), std::string::npos)
          << e.what();
    }
  }
}

}  // namespace
}  // namespace updraft::testing
