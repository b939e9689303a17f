/*
 * Checks the table that gives a boss level its straight, aimed and homing projectiles, along with
 * the flags that change how they behave there. One group of tests reads the committed files and
 * compares chosen levels with values written out here, including levels above 100, whose rows are
 * worked out from those up to 100. The other group copies the two files into a temporary folder,
 * spoils one spot and expects a LoadError that explains it. These edits look for exact text in the
 * committed files, so a change to those rows may need a change here too.
 */
#include "bosses/projectile_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "runtime/load_error.h"
#include "runtime/sprite.h"
#include "state/temp_dir.h"

namespace updraft {
namespace {

// The expected values below are those of the game's own files, so tuning projectiles.tsv means
// updating them as well.
const ProjectileTable& committed() {
  return projectile_table(UPDRAFT_DEFAULT_ASSET_DIR);
}

// Each setting is written as sprite, speed (vlc) and life (vida), in that order.
struct RowCase {
  double nivel;
  ProjectileSetting recto, toward, continuo;
};

// The trace names the projectile and the level, since the same three comparisons run for many rows
// and a bare mismatch would not tell which one failed.
void expect_setting(const ProjectileSetting& want, const ProjectileSetting& got, const char* what,
                    double nivel) {
  SCOPED_TRACE(std::string(what) + " at level " + std::to_string(nivel));
  EXPECT_EQ(want.sprite, got.sprite);
  EXPECT_DOUBLE_EQ(want.vlc, got.vlc);
  EXPECT_DOUBLE_EQ(want.vida, got.vida);
}

// Level 160 comes from level 60: straight 14 + 2 = 16, aimed 15 + 2 = 17, while sprites and life
// carry over unchanged. Its homing speed goes from 8 to 9, one faster, where the usual 2.3 becomes
// 3.
TEST(ProjectileTable, ListedAndDerivedRows) {
  const RowCase cases[] = {
      {5,
       {"spr_boss_disparo_recto_A", 6, 3},
       {"spr_boss_disparo_toward_A", 5, 1},
       {"spr_boss_disparo_toward_continuo_A", 2.3, 5}},
      {15,
       {"spr_boss_disparo_recto_B", 12, 3},
       {"spr_boss_disparo_toward_A", 5, 1},
       {"spr_boss_disparo_toward_continuo_A", 2.3, 2}},
      {60,
       {"spr_boss_disparo_recto_A", 14, 5},
       {"spr_boss_disparo_recto_B", 15, 100},
       {"spr_boss_disparo_toward_continuo_A", 8, 3}},
      {100,
       {"spr_boss_disparo_toward_B", 25, 30},
       {"spr_boss_disparo_toward_B", 15, 100},
       {"spr_boss_disparo_toward_continuo_A", 2.3, 5}},
      // The second series: the row 100 below, straight and aimed 2 faster, homing 3 for 2.3.
      {105,
       {"spr_boss_disparo_recto_A", 8, 3},
       {"spr_boss_disparo_toward_A", 7, 1},
       {"spr_boss_disparo_toward_continuo_A", 3, 5}},
      {120,
       {"spr_boss_disparo_recto_A", 12, 3},
       {"spr_boss_disparo_toward_B", 12, 1},
       {"spr_boss_disparo_toward_continuo_B", 4, 5}},
      {125,
       {"spr_boss_disparo_toward_A", 22, 30},
       {"spr_boss_disparo_toward_A", 7, 1},
       {"spr_boss_disparo_toward_continuo_A", 3, 5}},
      {160,
       {"spr_boss_disparo_recto_A", 16, 5},
       {"spr_boss_disparo_recto_B", 17, 100},
       {"spr_boss_disparo_toward_continuo_A", 9, 3}},
      {180,
       {"spr_boss_disparo_recto_B", 15, 30},
       {"spr_boss_disparo_recto_B", 17, 100},
       {"spr_boss_disparo_toward_continuo_D", 3, 3}},
      {200,
       {"spr_boss_disparo_toward_B", 27, 30},
       {"spr_boss_disparo_toward_B", 17, 100},
       {"spr_boss_disparo_toward_continuo_A", 3, 5}},
  };
  for (const RowCase& c : cases) {
    LevelProjectiles row{};
    // A failed lookup ends the test here, so the comparisons below do not run on a row that was
    // not filled.
    ASSERT_TRUE(committed().row(c.nivel, &row)) << c.nivel;
    expect_setting(c.recto, row.recto, "straight", c.nivel);
    expect_setting(c.toward, row.toward, "aimed", c.nivel);
    expect_setting(c.continuo, row.continuo, "homing", c.nivel);
  }
}

// Being a multiple of five is not enough: 0 lies before the first boss level and 205 after the
// last, 200. The others fall between boss levels or, like 4 and 1, below them.
TEST(ProjectileTable, NoRowAwayFromBossLevels) {
  for (double nivel : {0.0, 1.0, 7.0, 101.0, 104.0, 131.0, 205.0, 4.0}) {
    LevelProjectiles row{};
    EXPECT_FALSE(committed().row(nivel, &row)) << nivel;
  }
}

struct QuirkCase {
  double nivel;
  bool smoke, ignores_shots, no_drop, aimed_once;
};

// Unlike the projectile rows, these flags do not pass from a level to the one 100 above: 60 has
// smoke and aims once, 160 has neither; 15 drops nothing, 115 does drop. The lookup gives no sign
// of failure, so a level without flags simply reads as all false.
TEST(ProjectileTable, PerLevelBehavioursHoldOnlyWhereListed) {
  const QuirkCase cases[] = {
      {5, false, false, false, false},   {10, true, false, false, false},
      {15, false, true, true, false},    {115, false, true, false, false},
      {20, true, false, false, false},   {110, false, false, false, false},
      {105, true, false, false, false},  {130, true, false, false, false},
      {95, true, false, false, false},   {50, false, false, false, true},
      {55, false, false, false, true},   {60, true, false, false, true},
      {65, false, false, false, false},  {150, false, false, false, false},
      {160, false, false, false, false},
  };
  for (const QuirkCase& c : cases) {
    const LevelQuirks q = committed().quirks(c.nivel);
    SCOPED_TRACE(c.nivel);
    EXPECT_EQ(c.smoke, q.recto_smoke);
    EXPECT_EQ(c.ignores_shots, q.recto_ignores_shots);
    EXPECT_EQ(c.no_drop, q.recto_no_drop);
    EXPECT_EQ(c.aimed_once, q.continuo_aimed_once);
  }
}

// One edit to one committed file (the first `from` becomes `to`; appended when `from` is empty);
// the error names that file at `line`, or at the edited line when `line` is 0.
struct BadTable {
  // Becomes the end of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  const char* file;
  const char* from;
  const char* to;
  std::int64_t line;
  // Only a part of the message; the test searches for it inside what().
  const char* reason;
};

// GoogleTest finds this overload through the type's namespace and prints the case by name; without
// it a failure would show the raw bytes of the struct.
void PrintTo(const BadTable& c, std::ostream* os) {
  *os << c.name;
}

class ProjectileTableBadFile : public ::testing::TestWithParam<BadTable> {};

// Both files are written to the folder, but only one is edited, so the error can come from nothing
// but that edit.
TEST_P(ProjectileTableBadFile, IsRefusedWithFileLineAndReason) {
  const BadTable& c = GetParam();
  const std::string committed_dir = std::string(UPDRAFT_DEFAULT_ASSET_DIR) + "/bosses/";
  testing::TempDir dir;
  std::int64_t edited = 0;
  for (const std::string f : {"projectiles.tsv", "level_quirks.tsv"}) {
    std::string text = testing::TempDir::read_file(committed_dir + f);
    if (f == c.file) {
      // An empty from places the edit at the end of the text. Otherwise the check that follows
      // stops the test when the committed file no longer holds the text to replace.
      const std::size_t pos = *c.from ? text.find(c.from) : text.size();
      ASSERT_NE(pos, std::string::npos) << c.from;
      text.replace(pos, std::string(c.from).size(), c.to);
      const std::size_t at = pos + (c.from[0] == '\n');  // an edit may begin at the line's start
      edited = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
    }
    dir.write(f, text);
  }
  try {
    ProjectileTable::load(dir.path());
    FAIL() << "the broken file loaded";
  } catch (const rt::LoadError& e) {
    EXPECT_EQ(e.file(), dir.file(c.file));
    EXPECT_EQ(e.line(), c.line ? c.line : edited);
    EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
  }
}

// The leading newline ties a search to the start of a row, so "\n15\t" cannot match inside 115 or
// a later column. Ten columns are the level plus three for each of three projectiles; dropping the
// life of the straight one leaves nine. The appended row for 105 is well formed, and is refused
// only because levels past 100 must not be listed.
const BadTable kBadTables[] = {
    {"LevelOutOfOrder", "projectiles.tsv", "\n15\t", "\n16\t", 0,
     "level out of order: expected 15"},
    {"SpeedNotANumber", "projectiles.tsv", "\n5\tspr_boss_disparo_recto_A\t6\t",
     "\n5\tspr_boss_disparo_recto_A\tsix\t", 0, "recto_vlc is not a number: 'six'"},
    {"MissingColumn", "projectiles.tsv", "\n5\tspr_boss_disparo_recto_A\t6\t3\t",
     "\n5\tspr_boss_disparo_recto_A\t6\t", 0, "expected 10 tab-separated columns, found 9"},
    {"RowPastTheSeries", "projectiles.tsv", "",
     "105\tspr_boss_disparo_recto_A\t6\t3\tspr_boss_disparo_toward_A\t5\t1\t"
     "spr_boss_disparo_toward_continuo_A\t2.3\t5\n",
     0, "a row past level 100"},
    {"QuirkLevelTwice", "level_quirks.tsv", "", "10\tno\tno\tno\tno\n", 0,
     "level 10 is listed twice"},
    {"QuirkNotYesOrNo", "level_quirks.tsv", "\n15\tno\tyes", "\n15\tno\ttrue", 0,
     "recto_ignores_shots must be yes or no"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ProjectileTableBadFile, ::testing::ValuesIn(kBadTables),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProjectileTableBadFile, AnUnknownSpriteIsNamedWithItsLine) {
  rt::SpriteRegistry sprites;
  sprites.load_manifest(std::string(UPDRAFT_DEFAULT_ASSET_DIR) + "/sprites/sprites.txt");
  // The committed table must pass first, which shows that the failure below is due to the changed
  // name alone.
  committed().check_sprites(sprites);
  const std::string committed_dir = std::string(UPDRAFT_DEFAULT_ASSET_DIR) + "/bosses/";
  testing::TempDir dir;
  std::string rows = testing::TempDir::read_file(committed_dir + "projectiles.tsv");
  // The 4 skips the newline, the two digits and the tab, so at points to the first letter of the
  // sprite's name.
  const std::size_t at = rows.find("\n80\tspr_boss_disparo_recto_B") + 4;
  // Old and new names are both 24 characters long, so the rest of the row stays as it was.
  rows.replace(at, 24, "spr_boss_disparo_recto_C");
  dir.write("projectiles.tsv", rows);
  dir.write("level_quirks.tsv", testing::TempDir::read_file(committed_dir + "level_quirks.tsv"));
  try {
    // Loading accepts the name, as it has no sprite registry to compare with; check_sprites finds
    // it afterwards and can still tell the line it came from.
    ProjectileTable::load(dir.path()).check_sprites(sprites);
    FAIL() << "the unknown sprite passed";
  } catch (const rt::LoadError& e) {
    // Here at already lies inside the row, so the newlines before it plus one give its line with
    // no correction.
    EXPECT_EQ(e.line(),
              1 + std::count(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
    EXPECT_NE(std::string(e.what()).find("unknown sprite 'spr_boss_disparo_recto_C'"),
              std::string::npos)
        << e.what();
  }
}

TEST(ProjectileTableBadFile, ATableWithoutItsLastLevelIsRefused) {
  const std::string committed_dir = std::string(UPDRAFT_DEFAULT_ASSET_DIR) + "/bosses/";
  testing::TempDir dir;
  std::string rows = testing::TempDir::read_file(committed_dir + "projectiles.tsv");
  // The + 1 keeps the newline that ends the row before. Everything from the level number on is
  // cut, which is just this row, because rows are in order of level and none may follow 100.
  rows.erase(rows.rfind("\n100\t") + 1);
  dir.write("projectiles.tsv", rows);
  dir.write("level_quirks.tsv", testing::TempDir::read_file(committed_dir + "level_quirks.tsv"));
  try {
    ProjectileTable::load(dir.path());
    FAIL() << "a table without level 100 loaded";
  } catch (const rt::LoadError& e) {
    EXPECT_NE(std::string(e.what()).find("missing the row of level 100"), std::string::npos)
        << e.what();
  }
}

}  // namespace
}  // namespace updraft
