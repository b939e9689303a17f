/*
 * Checks the save store at three levels: number formatting, the in-memory document, and the file
 * around it. A document is parsed, changed with write_real and turned back into text; an IniFile
 * does this between open and close, and touches the disk when it commits. Two promises run through
 * the tests: keys the game does not know survive a save, and a file that could not be read whole
 * is left as it was. A failed save is reported through last_commit_ok, not by ending the game.
 */
#include "runtime/ini_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "runtime/text_lines.h"
#include "state/temp_dir.h"

namespace updraft::rt {
namespace {

using updraft::testing::TempDir;

// No case stores this number, so reading it back means that the key was absent or its value was
// rejected.
constexpr double kFallback = -777;

TEST(IniFormat, EveryValueReadsBackBitForBit) {
  const double values[] = {0,
                           250,
                           -3,
                           1e15,
                           9007199254740992.0,
                           std::ldexp(1.0, 60),
                           0.1,
                           1.0 / 3,
                           -2.5e-300,
                           1e300,
                           123456789.123,
                           std::numeric_limits<double>::denorm_min(),
                           std::numeric_limits<double>::max(),
                           -std::numeric_limits<double>::max()};
  for (double v : values) {
    std::string text = format_ini_real(v);
    auto back = parse_real(text);
    ASSERT_TRUE(back.has_value()) << text;
    // Compares the bits, not the numbers, because == would also accept -0 for 0. Values such as
    // 1.0 / 3 pass only if enough digits are written.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*back), std::bit_cast<std::uint64_t>(v)) << text;
  }
}

TEST(IniFormat, WholeNumbersArePlainIntegers) {
  EXPECT_EQ(format_ini_real(250), "250");
  EXPECT_EQ(format_ini_real(-40), "-40");
  EXPECT_EQ(format_ini_real(0), "0");
  EXPECT_EQ(format_ini_real(3000000), "3000000");
  EXPECT_EQ(format_ini_real(0.5), "0.5");
}

struct ParseCase {
  const char* name;
  std::string text;
  const char* section;
  const char* key;
  double expected;  // kFallback: absent or not a number
};

class IniParse : public ::testing::TestWithParam<ParseCase> {};

// The cases fix the reading rules. The first of two equal keys or sections wins, and a repeated
// section is dropped whole, so its new key j is not found. Names are case-sensitive. A header
// without its closing bracket ends the section before it, so the keys below it belong to none. A
// number must fill the whole value: 12abc, 0x10, nan and 1e999 all fall back.
TEST_P(IniParse, ReadsWhatCountsAndFallsBackOtherwise) {
  const auto& c = GetParam();
  IniDocument doc;
  doc.parse(c.text);
  EXPECT_EQ(doc.read_real(c.section, c.key, kFallback), c.expected);
}

const char kGarbageBytes[] = "\x00\xff\xfe[\x01\x02=\x80]\n=\n[\n\x00=5\n";
// The length is passed explicitly because the bytes contain zeros, the first one among them; built
// from the pointer alone, the string would be empty. The - 1 leaves out the literal's terminator.
const std::string kGarbage(kGarbageBytes, sizeof kGarbageBytes - 1);

INSTANTIATE_TEST_SUITE_P(
    Cases, IniParse,
    ::testing::Values(
        ParseCase{"plain", "[SEC1]\nglobal.monedas=250\n", "SEC1", "global.monedas", 250},
        ParseCase{"no_final_newline", "[SEC1]\nk=7", "SEC1", "k", 7},
        ParseCase{"byte_order_mark", "\xEF\xBB\xBF[SEC1]\nk=5\n", "SEC1", "k", 5},
        ParseCase{"crlf", "[SEC1]\r\nk=5\r\n[SEC2]\r\nk=6\r\n", "SEC2", "k", 6},
        ParseCase{"blanks_around", "  [ SEC1 ]  \n\t k = 5 \t\n", "SEC1", "k", 5},
        ParseCase{"quoted_value", "[SEC1]\nk=\"12\"\n", "SEC1", "k", 12},
        ParseCase{"fraction", "[SEC1]\nk=2.5\n", "SEC1", "k", 2.5},
        ParseCase{"duplicate_key_first_wins", "[SEC1]\nk=1\nk=2\n", "SEC1", "k", 1},
        ParseCase{"duplicate_section_first_wins", "[S]\nk=1\n[S]\nk=2\n", "S", "k", 1},
        ParseCase{"repeated_section_is_ignored", "[S]\nk=1\n[S]\nj=3\n", "S", "j", kFallback},
        ParseCase{"section_case", "[sec1]\nk=1\n", "SEC1", "k", kFallback},
        ParseCase{"key_case", "[SEC1]\nK=1\n", "SEC1", "k", kFallback},
        ParseCase{"key_before_any_section", "k=1\n[SEC1]\n", "SEC1", "k", kFallback},
        ParseCase{"line_without_equals", "[SEC1]\nk\nk=4\n", "SEC1", "k", 4},
        ParseCase{"damaged_header", "[SEC1\nk=1\n", "SEC1", "k", kFallback},
        ParseCase{"keys_after_damaged_header", "[S]\nk=1\n[T\nj=2\n", "S", "j", kFallback},
        ParseCase{"comment", "[SEC1]\n;k=1\n#k=2\nk=3\n", "SEC1", "k", 3},
        ParseCase{"empty_value", "[SEC1]\nk=\n", "SEC1", "k", kFallback},
        ParseCase{"text_value", "[SEC1]\nk=abc\n", "SEC1", "k", kFallback},
        ParseCase{"trailing_text", "[SEC1]\nk=12abc\n", "SEC1", "k", kFallback},
        ParseCase{"hex", "[SEC1]\nk=0x10\n", "SEC1", "k", kFallback},
        ParseCase{"nan", "[SEC1]\nk=nan\n", "SEC1", "k", kFallback},
        ParseCase{"inf", "[SEC1]\nk=inf\n", "SEC1", "k", kFallback},
        ParseCase{"minus_infinity", "[SEC1]\nk=-infinity\n", "SEC1", "k", kFallback},
        ParseCase{"out_of_range", "[SEC1]\nk=1e999\n", "SEC1", "k", kFallback},
        ParseCase{"binary_then_good", kGarbage + "[SEC1]\nk=9\n", "SEC1", "k", 9},
        ParseCase{"binary_only", kGarbage, "SEC1", "k", kFallback}),
    [](const auto& info) { return std::string(info.param.name); });

// Damaged files of every shape: what a save writes of one must read back to the same text, so
// kept keys (quotes and blanks at their ends included) never drift from one save to the next.
TEST(IniParse, RandomBytesSurviveLoadSaveLoadUnchanged) {
  // A fixed seed gives the same 2000 texts on every run, so a failure can be repeated.
  std::mt19937 rng(12345);
  const char alphabet[] = "[]=\n\r\t;#\" SEC1k\xEF\xBB\xBF\x00\xff";
  for (int round = 0; round < 2000; ++round) {
    std::string text(rng() % 200, '\0');
    // sizeof counts the terminator too, so the index stays inside the array and a zero byte may be
    // picked at either of two places.
    for (char& c : text) c = alphabet[rng() % (sizeof alphabet)];
    IniDocument doc;
    doc.parse(text);
    // Makes sure that SEC1 and k exist whatever the random text held, so the read below has a
    // known answer.
    doc.write_real("SEC1", "k", 250);
    const std::string saved = doc.text();
    IniDocument again;
    again.parse(saved);
    EXPECT_EQ(again.read_real("SEC1", "k", kFallback), 250) << saved;
    ASSERT_EQ(again.text(), saved) << "from " << ::testing::PrintToString(text);
  }
}

// A file the store cannot read whole is not a save it knows: the game plays with the defaults and
// no save writes over the file, which keeps whatever the player had in it.
struct LeftAloneCase {
  const char* name;
  std::size_t padding;  // bytes of comment after "[SEC1]\nk=5\n", up to the file's size
  bool read;
};

class IniFileBound : public ::testing::TestWithParam<LeftAloneCase> {};

TEST_P(IniFileBound, AFileOverTheBoundIsNotReadNorWrittenOver) {
  const LeftAloneCase& c = GetParam();
  TempDir dir;
  const std::string head = "[SEC1]\nk=5\n;";
  // Fills the file to exactly c.padding bytes: for 100, the 12 bytes of head, 87 of x and a
  // newline. A size below 13 would wrap the unsigned subtraction.
  const std::string text = head + std::string(c.padding - head.size() - 1, 'x') + "\n";
  ASSERT_EQ(text.size(), c.padding);
  dir.write("data.ini", text);
  IniFile ini(dir.path());
  ::testing::internal::CaptureStderr();
  ini.open("data.ini");
  EXPECT_EQ(ini.read_real("SEC1", "k", kFallback), c.read ? 5 : kFallback);
  // Gives the close something to commit. Without a pending write, an untouched file would prove
  // nothing.
  ini.write_real("SEC2", "j", 1);
  ini.close();
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(ini.last_commit_ok(), c.read);
  if (c.read) {
    EXPECT_TRUE(said.empty()) << said;
    // The section just written comes first and the comment is gone, so even a file at the bound
    // becomes short when saved.
    EXPECT_EQ(dir.read("data.ini"), "[SEC2]\nj=1\n\n[SEC1]\nk=5\n");
  } else {
    EXPECT_EQ(dir.read("data.ini"), text);
    EXPECT_NE(said.find(dir.file("data.ini") + " is over 1048576 bytes"), std::string::npos)
        << said;
    // problem() holds the same message as standard error, without the "updraft: " in front.
    EXPECT_EQ(ini.problem(), said.substr(std::string("updraft: ").size(), ini.problem().size()));
  }
  EXPECT_TRUE(dir.names_starting("data.ini.tmp").empty());
}

INSTANTIATE_TEST_SUITE_P(Sizes, IniFileBound,
                         ::testing::Values(LeftAloneCase{"small", 100, true},
                                           LeftAloneCase{"at_the_bound", kIniMaxBytes, true},
                                           LeftAloneCase{"one_byte_over", kIniMaxBytes + 1, false},
                                           LeftAloneCase{"far_over", 3 * kIniMaxBytes, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IniFile, AFileThatCannotBeReadIsNotWrittenOver) {
  TempDir dir;
  // A folder where the file should be: it opens, but reading it fails.
  std::filesystem::create_directory(dir.file("data.ini"));
  // Something inside the folder shows whether the saves disturbed it.
  dir.write("data.ini/keep", "x");
  IniFile ini(dir.path());
  ::testing::internal::CaptureStderr();
  for (int save = 0; save < 3; ++save) {
    ini.open("data.ini");
    ini.write_real("SEC1", "k", 2);
    ini.close();
    EXPECT_FALSE(ini.last_commit_ok());
  }
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("data.ini")));
  EXPECT_EQ(dir.read("data.ini/keep"), "x");
  // Said once, not once a save.
  EXPECT_NE(said.find("could not be read"), std::string::npos) << said;
  // The first and the last match are the same one, so three failed saves gave one message.
  EXPECT_EQ(said.find("updraft:"), said.rfind("updraft:")) << said;
}

// Unknown keys fill a file close to the bound. Each save must keep every one of them: where the
// game's own keys would take the text over the bound, the save is refused and said, and the file
// stays as it was; where they fit, the file is written and read back whole, save after save.
TEST(IniFile, UnknownKeysOfAFileNearTheBoundSurviveEverySave) {
  // Two margins below the bound. The eight sections written below take 19 bytes each with a
  // one-digit value, blank line included, so 152 in all: they fit into 4096 bytes but not into 40.
  // The tests on room > 1000 tell these two cases apart.
  for (const std::size_t room : {std::size_t{4096}, std::size_t{40}}) {
    TempDir dir;
    std::string text = "[X]\n";
    std::size_t keys = 0;
    // Starting at 1000000 keeps each number at seven digits, as fewer than 100000 keys fit, so
    // each line has the same length and the file ends within a line's length of the wanted size.
    while (text.size() + 12 <= kIniMaxBytes - room) {
      text += "k" + std::to_string(1000000 + keys++) + "=1\n";  // 11 bytes a key
    }
    dir.write("data.ini", text);
    IniFile ini(dir.path());
    ::testing::internal::CaptureStderr();
    for (int save = 0; save < 20; ++save) {
      ini.open("data.ini");
      for (int s = 1; s <= 8; ++s) ini.write_real("SEC" + std::to_string(s), "global.v", save);
      ini.close();
      EXPECT_EQ(ini.last_commit_ok(), room > 1000) << room << " bytes free, save " << save;
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.empty(), room > 1000) << said;
    IniDocument doc;
    ASSERT_TRUE(doc.parse(dir.read("data.ini"))) << room;
    ASSERT_EQ(doc.sections().size(), room > 1000 ? 9u : 1u) << room;
    // Written sections come before the untouched ones, so X is last after eight of them; in the
    // refused case it is still the sole section.
    const auto& x = room > 1000 ? doc.sections()[8] : doc.sections()[0];
    EXPECT_EQ(x.name, "X");
    ASSERT_EQ(x.entries.size(), keys) << room;
    EXPECT_EQ(x.entries.back().first, "k" + std::to_string(1000000 + keys - 1));
    if (room > 1000) {
      // The last of the twenty saves wrote 19, so this shows that the later saves were committed
      // too.
      EXPECT_EQ(doc.read_real("SEC8", "global.v", kFallback), 19);
    }
  }
}

// SEC1 is new and goes to the front. In SEC2 the written key moves ahead of other, and the second
// SEC2 block, ignored when parsed, is gone from the text. X was not written and follows.
TEST(IniDocument, WrittenSectionsAndKeysComeFirstInWriteOrder) {
  IniDocument doc;
  doc.parse("[X]\na=1\n[SEC2]\nother=4\nglobal.stage=3\n[SEC2]\ndup=1\n");
  doc.write_real("SEC1", "global.monedas", 250);
  doc.write_real("SEC2", "global.stage", 7);
  EXPECT_EQ(doc.text(),
            "[SEC1]\nglobal.monedas=250\n\n"
            "[SEC2]\nglobal.stage=7\nother=4\n\n"
            "[X]\na=1\n");
}

// Sections are ordered by their first write, here C, B, D, and so are the keys within each: new
// before w in C, and z before the unwritten y in B. A, not written, comes last with its first
// value, 1.
TEST(IniDocument, InterleavedWritesKeepTheOrderOfTheFirstWriteOfEach) {
  IniDocument doc;
  doc.parse("[A]\nx=1\n[B]\ny=2\nz=3\n[C]\nw=4\n[A]\nx=9\n");
  doc.write_real("C", "new", 1);
  doc.write_real("B", "z", 5);
  doc.write_real("C", "w", 6);
  doc.write_real("B", "z", 7);    // written again: keeps its place
  doc.write_real("C", "new", 8);  // likewise
  doc.write_real("D", "d", 0);
  EXPECT_EQ(doc.text(),
            "[C]\nnew=8\nw=6\n\n"
            "[B]\nz=7\ny=2\n\n"
            "[D]\nd=0\n\n"
            "[A]\nx=1\n");
  // A new parse forgets what was written.
  doc.parse(doc.text());
  // The write order starts afresh, so A moves to the front while C, B and D stay in the order they
  // were parsed.
  doc.write_real("A", "x", 2);
  EXPECT_EQ(doc.text(), "[A]\nx=2\n\n[C]\nnew=8\nw=6\n\n[B]\nz=7\ny=2\n\n[D]\nd=0\n");
}

TEST(IniFile, MissingFileReadsEmptyAndCloseWithoutWritesCreatesNothing) {
  TempDir dir;
  IniFile ini(dir.path());
  ini.open("data.ini");
  EXPECT_EQ(ini.read_real("SEC1", "global.monedas", kFallback), kFallback);
  // Closing without a write must not leave an empty save behind.
  ini.close();
  EXPECT_FALSE(dir.exists("data.ini"));
}

TEST(IniFile, WritesTheWholeFileAtCloseAndReadsItBack) {
  TempDir dir;
  {
    IniFile ini(dir.path());
    ini.open("data.ini");
    ini.write_real("SEC1", "global.monedas", 250);
    ini.write_real("SEC2", "global.stage", 0.1);
    ini.write_real("SEC1", "global.monedas", -40);  // replaces, keeps its place
    EXPECT_FALSE(dir.exists("data.ini"));           // nothing on disk before close
    ini.close();
    EXPECT_TRUE(ini.last_commit_ok());
  }
  EXPECT_EQ(dir.read("data.ini"), "[SEC1]\nglobal.monedas=-40\n\n[SEC2]\nglobal.stage=0.1\n");
  EXPECT_TRUE(dir.names_starting("data.ini.tmp").empty());
  // A second store on the same folder, so the value has to come from the disk and not from the
  // first one's memory.
  IniFile ini(dir.path());
  ini.open("data.ini");
  EXPECT_EQ(ini.read_real("SEC2", "global.stage", kFallback), 0.1);
  ini.close();
}

TEST(IniFile, OpeningAgainCommitsPendingWrites) {
  TempDir dir;
  IniFile ini(dir.path());
  ini.open("data.ini");
  ini.write_real("SEC1", "k", 1);
  // Opened again without a close: the pending write must not be lost, and the new session must see
  // it.
  ini.open("data.ini");
  EXPECT_EQ(ini.read_real("SEC1", "k", kFallback), 1);
  ini.close();
}

TEST(IniFile, FailedWriteIsSilentAndAStrayTemporaryDoesNotStopTheNext) {
  TempDir dir;
  dir.write("data.ini", "[SEC1]\nk=1\n");
  // Where a save of an older game was cut short; each save has a temporary file of its own.
  std::filesystem::create_directory(dir.file("data.ini.tmp"));
  IniFile ini(dir.path());
  ini.open("data.ini");
  ini.write_real("SEC1", "k", 2);
  ini.close();
  EXPECT_TRUE(ini.last_commit_ok());
  EXPECT_EQ(dir.read("data.ini"), "[SEC1]\nk=2\n");

  // The parent folder does not exist, so no temporary file can be made there. The failure shows in
  // last_commit_ok, with no exception.
  IniFile nowhere(dir.file("no/such/folder"));
  nowhere.open("data.ini");
  nowhere.write_real("SEC1", "k", 2);
  nowhere.close();
  EXPECT_FALSE(nowhere.last_commit_ok());
}

// Values of keys the game does not know, as a hand-edited file holds them: each reads as `value`
// and must come back from every later save exactly so, however many saves follow.
struct KeptCase {
  const char* name;
  const char* line;
  const char* value;
};

class IniKeptValue : public ::testing::TestWithParam<KeptCase> {};

TEST_P(IniKeptValue, SurvivesAnyNumberOfSaves) {
  const KeptCase& c = GetParam();
  std::string text = std::string("[X]\n") + c.line + "\n";
  std::vector<std::string> saved;
  for (int save = 0; save < 3; ++save) {
    IniDocument doc;
    doc.parse(text);
    const std::string* value = doc.find("X", "k");
    ASSERT_NE(value, nullptr) << "after save " << save;
    EXPECT_EQ(*value, c.value) << "after save " << save;
    // A write to another section, so that X is carried over as unknown content each time the text
    // is built.
    doc.write_real("SEC1", "global.monedas", 250);
    text = doc.text();
    saved.push_back(text);
  }
  // The first save may spell the line differently from the original; from then on the text must
  // not change at all.
  EXPECT_EQ(saved[1], saved[0]);
  EXPECT_EQ(saved[2], saved[0]);
}

INSTANTIATE_TEST_SUITE_P(
    Awkward, IniKeptValue,
    ::testing::Values(
        KeptCase{"quotes_only", "k=\"\"\"\"", "\"\""}, KeptCase{"empty_quotes", "k=\"\"", ""},
        KeptCase{"leading_blank", "k=\" x\"", " x"}, KeptCase{"trailing_blank", "k=\"x \"", "x "},
        KeptCase{"only_a_blank", "k=\" \"", " "}, KeptCase{"tab_inside_quotes", "k=\"\tx\"", "\tx"},
        KeptCase{"quoted_quotes", "k=\"\"a\"\"", "\"a\""}, KeptCase{"lone_quote", "k=\"", "\""},
        KeptCase{"quote_first", "k=\"a", "\"a"}, KeptCase{"quote_last", "k=a\"", "a\""},
        KeptCase{"blank_inside", "k=x y", "x y"}, KeptCase{"plain", "k=abc", "abc"}),
    [](const auto& info) { return std::string(info.param.name); });

// Quotes and blanks around a number are accepted when reading, but a written value comes out
// plain: "250" is read as 250 and 3 is stored without quotes.
TEST(IniFile, TodaysFilesReadAsBefore) {
  IniDocument doc;
  doc.parse("[SEC1]\nglobal.monedas=\"250\"\n[SEC2]\nglobal.stage = 7 \n");
  EXPECT_EQ(doc.read_real("SEC1", "global.monedas", kFallback), 250);
  EXPECT_EQ(doc.read_real("SEC2", "global.stage", kFallback), 7);
  doc.write_real("SEC1", "global.monedas", 3);
  doc.write_real("SEC2", "global.stage", 7);
  EXPECT_EQ(doc.text(), "[SEC1]\nglobal.monedas=3\n\n[SEC2]\nglobal.stage=7\n");
}

// A save under a file-size limit of 0 (ulimit -f 0), in a child process so that a save that
// kills its process cannot take the test suite with it. The child exits 0 when the save failed
// quietly and the process lived on.
TEST(IniFile, RefusedWriteFailsTheSaveAndTheGameGoesOn) {
  TempDir dir;
  dir.write("data.ini", "[SEC1]\nk=1\n");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child reports through its exit code: 0 when the save failed as it should, 2 when the limit
  // could not be set, 3 when the save claimed success. It leaves with _exit so that the test
  // runner's own exit work does not run a second time.
  if (child == 0) {
    const rlimit none{0, 0};
    // Writing past this limit raises SIGXFSZ, which ends a process by default. The save has to
    // survive that and see an ordinary failed write. The limit stays with the child.
    if (::setrlimit(RLIMIT_FSIZE, &none) != 0) ::_exit(2);
    IniFile ini(dir.path());
    ini.open("data.ini");
    ini.write_real("SEC1", "k", 2);
    ini.close();
    ::_exit(ini.last_commit_ok() ? 3 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Tested before the exit code, which has no meaning for a process that a signal ended.
  ASSERT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(dir.read("data.ini"), "[SEC1]\nk=1\n");
  EXPECT_TRUE(dir.names_starting("data.ini.tmp").empty());
}

// Names are matched exactly: the bare .tmp and .tmp followed by two numbers go, while
// data.ini.tmpx and another file's temporary stay. A folder stays even when its name fits.
TEST(IniFile, StrayTemporariesOfTheFileAreRemovedAndNothingElse) {
  TempDir dir;
  const std::vector<std::string> stray = {"data.ini.tmp", "data.ini.tmp.4242.99817"};
  const std::vector<std::string> kept = {"data.ini", "data.ini.tmpx", "other.ini.tmp.1.2",
                                         "analytics.log"};
  for (const auto& name : stray) dir.write(name, "[SEC1]\n");
  for (const auto& name : kept) dir.write(name, "[SEC1]\n");
  std::filesystem::create_directory(dir.file("data.ini.tmp.1.2"));  // not a file: left alone
  remove_stray_temporaries(dir.path(), "data.ini");
  for (const auto& name : stray) EXPECT_FALSE(dir.exists(name)) << name;
  for (const auto& name : kept) EXPECT_TRUE(dir.exists(name)) << name;
  EXPECT_TRUE(dir.exists("data.ini.tmp.1.2"));
}

// The in-memory store must follow the file's rules, or tests that use it would see different
// saves. commits goes up when a text is stored, so it stays at 1 after the refused write below.
TEST(MemoryIni, StoresTheTextOnlyWhenWritten) {
  MemoryIni ini;
  ini.open("data.ini");
  ini.close();
  EXPECT_TRUE(ini.files.empty());
  ini.open("data.ini");
  ini.write_real("SEC1", "k", 3);
  ini.close();
  EXPECT_EQ(ini.files.at("data.ini"), "[SEC1]\nk=3\n");
  EXPECT_EQ(ini.commits, 1);
  // Like the file, a text over the bound is neither read nor written over.
  const std::string huge = "[SEC1]\nk=4\n" + std::string(kIniMaxBytes, '\n');
  // Over the bound by the 11 bytes before the padding. The padding is blank lines, so size is the
  // one reason to refuse this text.
  ini.files["data.ini"] = huge;
  ini.open("data.ini");
  EXPECT_EQ(ini.read_real("SEC1", "k", kFallback), kFallback);
  ini.write_real("SEC1", "k", 5);
  ini.close();
  EXPECT_EQ(ini.files.at("data.ini"), huge);
  EXPECT_EQ(ini.commits, 1);
}

}  // namespace
}  // namespace updraft::rt
