// The boss roster's files: the committed ones load whole, and a broken one is refused with its
// file, line and reason.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "bosses/boss.h"
#include "bosses/roster.h"
#include "runtime/load_error.h"
#include "runtime/sprite.h"
#include "state/temp_dir.h"

namespace updraft::testing {
namespace {

// The tests only read from this folder; edited copies go to a temporary one.
const std::string kCommitted = std::string(UPDRAFT_DEFAULT_ASSET_DIR) + "/bosses";

TEST(BossRosterFiles, CommittedFilesGiveEveryPartItsRowsAndLinks) {
  const BossKinds kinds(load_boss_roster(kCommitted));
  // No part row may be lost or doubled on the way from the roster to the kinds.
  ASSERT_EQ(kinds.all().size(), kinds.roster().parts.size());
  int timed = 0;
  for (const BossKind& k : kinds.all()) {
    ASSERT_NE(k.damage, nullptr) << k.part->kind;
    // This has to stop the test on failure, because the next line dereferences the drawing row.
    ASSERT_NE(k.draw, nullptr) << k.part->kind;
    EXPECT_FALSE(k.draw->steps.empty()) << k.part->kind;
    // A kind may leave timer slots null, so only the total is checked: at least one timer row must
    // have reached a kind.
    for (const TimerRow* t : k.timers) timed += t != nullptr;
  }
  EXPECT_GT(timed, 0);
  // A main part's rider is made with it: the rider must be a row the link names.
  int riders = 0;
  for (const BossKind& k : kinds.all()) riders += k.link_rides;
  EXPECT_GT(riders, 0);
}

// One edit to one committed file: the first `from` becomes `to`, or `to` is appended when `from`
// is empty. The error names `error_file` at the line that holds `at` after the edit.
struct BadFile {
  // One row of the table below. The name becomes the end of the test's name, so it must be unique
  // and hold only letters and digits. Only the first match of `from` is edited, so it needs enough
  // neighbouring text, tabs included, to pick out the intended row. `error_file` can differ from
  // `file`: deleting a damage row is reported against the part in parts.tsv that lost it. `reason`
  // need only be a part of the message.
  const char* name;
  const char* file;
  const char* from;
  const char* to;
  const char* error_file;
  const char* at;
  const char* reason;
};

// GoogleTest finds this by argument lookup and prints the case's name in failures instead of the
// raw bytes of the struct.
void PrintTo(const BadFile& c, std::ostream* os) {
  *os << c.name;
}

// Gives the line, counted from 1, on which the first match of `at` begins, by adding the newlines
// before it. In "a\nb\n" the text "b" is at position 2 with one newline before it, so the answer
// is 2. Text that is not found gives -1, which callers must not take for a line.
std::int64_t line_of(const std::string& text, const std::string& at) {
  const std::size_t pos = text.find(at);
  if (pos == std::string::npos) return -1;
  std::int64_t line = 1;
  for (std::size_t i = 0; i < pos; ++i) line += text[i] == '\n';
  return line;
}

class BossRosterBadFile : public ::testing::TestWithParam<BadFile> {};

// Builds a complete roster folder with a single edit in it, loads it, and compares the error's
// file, line and reason with the case. The other three files are copied unchanged, so that the
// edit alone can cause the refusal.
TEST_P(BossRosterBadFile, IsRefusedWithFileLineAndReason) {
  const BadFile& c = GetParam();
  TempDir dir;
  for (const char* f : {"parts.tsv", "timers.tsv", "damage.tsv", "drawing.tsv"}) {
    std::string text = TempDir::read_file(kCommitted + "/" + f);
    if (std::string(f) == c.file) {
      // An empty `from` means append. An empty `to` with a `from` deletes the matched text, which
      // is how a whole row is taken out.
      if (*c.from) {
        const std::size_t pos = text.find(c.from);
        // When a committed file changes and the text is no longer there, the case fails here
        // instead of loading an unedited roster.
        ASSERT_NE(pos, std::string::npos) << c.from;
        text.replace(pos, std::string(c.from).size(), c.to);
      } else {
        text += c.to;
      }
    }
    dir.write(f, text);
  }
  // The line is worked out from the edited file, not written in the table, so adding rows to the
  // committed files does not upset the cases.
  const std::int64_t line = line_of(dir.read(c.error_file), c.at);
  ASSERT_GT(line, 0) << c.at;
  try {
    load_boss_roster(dir.path());
    // Reached only when loading throws nothing. An exception of another type is not caught below
    // and fails the test as well.
    FAIL() << "the broken file loaded";
  } catch (const rt::LoadError& e) {
    EXPECT_EQ(e.file(), dir.file(c.error_file));
    EXPECT_EQ(e.line(), line);
    EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
  }
}

// Each edit breaks one rule, and `at` must first match on the line to be reported. The appended
// part row says 151 where the committed one says 150, so `at` finds the new row and not the old.
// TimerTwice renumbers timer 1 to 0, and its `at` includes Homing because the earlier timer 0 row
// says Aimed. MissingColumn removes one tab and its dash, leaving 12 of 13 columns; the
// obj_boss_03_A in its `from` only pins the edit to the end of the row before.
const BadFile kBadFiles[] = {
    {"UnknownRole", "parts.tsv", "obj_boss_02_A\tMain", "obj_boss_02_A\tBoss", "parts.tsv",
     "obj_boss_02_A", "unknown role 'Boss' (one of Main, Mounted, Twin, Armoured, Shield)"},
    {"UnknownSpin", "parts.tsv", "path_boss_07\t3\tConstant", "path_boss_07\t3\tconstant",
     "parts.tsv", "obj_boss07_A", "unknown spin 'constant'"},
    {"MissingColumn", "parts.tsv", "\tno\t-\nobj_boss_03_A", "\tno\nobj_boss_03_A", "parts.tsv",
     "obj_boss_02_A", "expected 13 tab-separated columns, found 12"},
    {"VidaNotANumber", "parts.tsv", "obj_boss_02_A\tMain\t-\t150", "obj_boss_02_A\tMain\t-\t15O",
     "parts.tsv", "obj_boss_02_A", "vida is not a number: '15O'"},
    {"NotYesOrNo", "parts.tsv", "\tno\t-\nobj_boss_03_A", "\tmaybe\t-\nobj_boss_03_A", "parts.tsv",
     "obj_boss_02_A", "wounded_phase must be yes or no"},
    {"KindWithoutObjPrefix", "parts.tsv", "obj_boss_02_A\tMain", "-\tMain", "parts.tsv", "-\tMain",
     "kind must start with obj_"},
    {"LinkWithNoRow", "parts.tsv", "obj_boss_01_A\tMain\tobj_boss_01_B",
     "obj_boss_01_A\tMain\tobj_boss_01_C", "parts.tsv", "obj_boss_01_A",
     "link 'obj_boss_01_C' has no part row"},
    {"SecondRowForAPart", "parts.tsv", "",
     "obj_boss_02_A\tMain\t-\t151\t-2\t950\tpath_boss_02\t3\tNone\t0\t15\tno\t-\n", "parts.tsv",
     "obj_boss_02_A\tMain\t-\t151", "'obj_boss_02_A' already has a part row, on line"},
    {"WrongHeader", "parts.tsv", "kind\trole\tlink\tvida", "kind\trole\tlink\thp", "parts.tsv",
     "kind\trole", "the header must name the columns kind, role, link, vida"},
    {"UnknownAction", "timers.tsv", "obj_boss_02_A\t0\t3\tAimed", "obj_boss_02_A\t0\t3\tAimless",
     "timers.tsv", "obj_boss_02_A\t0", "unknown action 'Aimless'"},
    {"TimerPastTheLast", "timers.tsv", "obj_boss_02_A\t0\t3", "obj_boss_02_A\t12\t3", "timers.tsv",
     "obj_boss_02_A\t12", "timer must be a whole number from 0 to 11"},
    {"TimerKindWithNoRow", "timers.tsv", "obj_boss_02_A\t0", "obj_boss_2_A\t0", "timers.tsv",
     "obj_boss_2_A\t0", "'obj_boss_2_A' has no row in parts.tsv"},
    {"TimerTwice", "timers.tsv", "obj_boss_02_A\t1\t", "obj_boss_02_A\t0\t", "timers.tsv",
     "obj_boss_02_A\t0\t3\tHoming", "'obj_boss_02_A' already has timer 0"},
    {"DelayNotANumber", "timers.tsv", "obj_boss_02_A\t0\t3\tAimed\t-\tNone\t1..2",
     "obj_boss_02_A\t0\t3\tAimed\t-\tNone\t1..two", "timers.tsv", "obj_boss_02_A\t0",
     "again is not a number: 'two'"},
    {"OffsetWithoutDy", "timers.tsv", "obj_boss_01_B\t0\t1\tStraight\t-20 -80, -20 80",
     "obj_boss_01_B\t0\t1\tStraight\t-20 -80, -20", "timers.tsv", "obj_boss_01_B\t0",
     "an offset must be \"dx dy\", found '-20'"},
    {"FirstDelaysNotOneEach", "timers.tsv", "obj_boss_115_B\t2\t5, 10\t",
     "obj_boss_115_B\t2\t5, 10, 15\t", "timers.tsv", "obj_boss_115_A, obj_boss_115_B\t2",
     "first must give one delay, or one for each kind"},
    {"AgainAltWithNever", "timers.tsv", "Homing\t-\tNone\t4..8\tNever\t-",
     "Homing\t-\tNone\t4..8\tNever\t1", "timers.tsv", "obj_boss_01_A\t2",
     "again_alt must be - exactly when alt is Never"},
    {"UnknownDeath", "damage.tsv", "Angle\tBossExplosion", "Angle\tExplosion", "damage.tsv",
     "obj_boss_13_A", "unknown death 'Explosion'"},
    {"RemovesKindWithNoRow", "damage.tsv", "BossExplosion\tobj_boss_9_B",
     "BossExplosion\tobj_boss_9_C", "damage.tsv", "obj_boss_9_A\t",
     "'obj_boss_9_C' has no row in parts.tsv"},
    {"PartWithNoDamageRow", "damage.tsv",
     "obj_boss_13_A\tDefault\tDefault\tAngle\tBossExplosion\t-\n", "", "parts.tsv",
     "obj_boss_13_A\t", "'obj_boss_13_A' has no row in damage.tsv"},
    {"KindInTwoDrawingRows", "drawing.tsv", "",
     "obj_boss_13_A\tBody\tAlways\tSelf\tUpright\t-\t0\t0\t1\t1\n", "drawing.tsv",
     "obj_boss_13_A\tBody\tAlways\tSelf\tUpright",
     "'obj_boss_13_A' already has a drawing row, on line"},
    {"SpriteStepWithoutSprite", "drawing.tsv", "Sprite\tAlways\tSelf\tAngulo\tspr_boss_13_Helice",
     "Sprite\tAlways\tSelf\tAngulo\t-", "drawing.tsv", "obj_boss_13_A\tSprite",
     "a Sprite step names its sprite, and only a Sprite step does"},
    {"UnknownFacing", "drawing.tsv", "Sprite\tAlways\tSelf\tAngulo\tspr_boss_13_Helice",
     "Sprite\tAlways\tSelf\tAngle\tspr_boss_13_Helice", "drawing.tsv", "obj_boss_13_A\tSprite",
     "unknown facing 'Angle'"},
};

// Sprites are known only once the manifest is read, so an unknown one is found by the check the
// game runs before it starts, at the line of drawing.tsv that names it.
TEST(BossRosterFiles, AnUnknownDecorationSpriteIsNamedWithItsLine) {
  rt::SpriteRegistry sprites;
  sprites.load_manifest(std::string(UPDRAFT_DEFAULT_ASSET_DIR) + "/sprites/sprites.txt");
  // The committed roster must pass the same check first, so that the failure further down can come
  // only from the changed name.
  BossKinds(load_boss_roster(kCommitted)).check_sprites(sprites);
  TempDir dir;
  for (const char* f : {"parts.tsv", "timers.tsv", "damage.tsv"})
    dir.write(f, TempDir::read_file(kCommitted + "/" + f));
  std::string drawing = TempDir::read_file(kCommitted + "/drawing.tsv");
  // 18 is the length of spr_boss_13_Helice, so exactly the name is replaced; a different name here
  // needs its own length. Only the first use changes, and that is the line the error must give. If
  // the name were absent, replace would throw and the test would fail.
  drawing.replace(drawing.find("spr_boss_13_Helice"), 18, "spr_boss_13_Helix");
  dir.write("drawing.tsv", drawing);
  // Loading stands outside the try because it must succeed: the roster is well formed, and only
  // check_sprites can object to the name.
  const BossKinds kinds(load_boss_roster(dir.path()));
  try {
    kinds.check_sprites(sprites);
    FAIL() << "the unknown sprite passed";
  } catch (const rt::LoadError& e) {
    EXPECT_EQ(e.file(), dir.file("drawing.tsv"));
    EXPECT_EQ(e.line(), line_of(drawing, "spr_boss_13_Helix"));
    EXPECT_NE(std::string(e.what()).find("unknown sprite 'spr_boss_13_Helix'"), std::string::npos);
  }
}

// Makes one test for each row of the table and ends its name with the row's own, such as
// UnknownRole, so a single case can be run by filter.
INSTANTIATE_TEST_SUITE_P(Cases, BossRosterBadFile, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace updraft::testing
