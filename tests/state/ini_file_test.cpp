#include "runtime/ini_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "runtime/text_lines.h"
#include "state/temp_dir.h"

namespace updraft::rt {
namespace {

using updraft::testing::TempDir;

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

TEST_P(IniParse, ReadsWhatCountsAndFallsBackOtherwise) {
  const auto& c = GetParam();
  IniDocument doc;
  doc.parse(c.text);
  EXPECT_EQ(doc.read_real(c.section, c.key, kFallback), c.expected);
}

const char kGarbageBytes[] = "\x00\xff\xfe[\x01\x02=\x80]\n=\n[\n\x00=5\n";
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

TEST(IniParse, RandomBytesNeverCrash) {
  std::mt19937 rng(12345);
  const char alphabet[] = "[]=\n\r;# SEC1k\xEF\xBB\xBF\x00\xff";
  IniDocument doc;
  for (int round = 0; round < 2000; ++round) {
    std::string text(rng() % 200, '\0');
    for (char& c : text) c = alphabet[rng() % (sizeof alphabet)];
    doc.parse(text);
    doc.read_real("SEC1", "k", 0);
    IniDocument again;
    again.parse(doc.text());
  }
}

TEST(IniParse, HugeFileIsReadUpToTheCapAndTheCutLineIsDropped) {
  TempDir dir;
  // A value that runs across the 1 MiB mark must not be read as its cut-off beginning.
  std::string text = "[SEC1]\nk=5\n[SEC3]\nk=" + std::string(kIniMaxBytes, '1') + "\n";
  text += "[SEC2]\nk=6\n";
  dir.write("data.ini", text);
  IniFile ini(dir.path());
  ini.open("data.ini");
  EXPECT_EQ(ini.read_real("SEC1", "k", kFallback), 5);
  EXPECT_EQ(ini.read_real("SEC3", "k", kFallback), kFallback);
  EXPECT_EQ(ini.read_real("SEC2", "k", kFallback), kFallback);
  ini.close();
}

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

TEST(IniFile, MissingFileReadsEmptyAndCloseWithoutWritesCreatesNothing) {
  TempDir dir;
  IniFile ini(dir.path());
  ini.open("data.ini");
  EXPECT_EQ(ini.read_real("SEC1", "global.monedas", kFallback), kFallback);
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
  EXPECT_FALSE(dir.exists("data.ini.tmp"));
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
  ini.open("data.ini");
  EXPECT_EQ(ini.read_real("SEC1", "k", kFallback), 1);
  ini.close();
}

TEST(IniFile, FailedWriteIsSilentAndLeavesTheOldFileWhole) {
  TempDir dir;
  dir.write("data.ini", "[SEC1]\nk=1\n");
  // The temporary file cannot be created where a folder of its name stands.
  std::filesystem::create_directory(dir.file("data.ini.tmp"));
  IniFile ini(dir.path());
  ini.open("data.ini");
  ini.write_real("SEC1", "k", 2);
  ini.close();
  EXPECT_FALSE(ini.last_commit_ok());
  EXPECT_EQ(dir.read("data.ini"), "[SEC1]\nk=1\n");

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
    doc.write_real("SEC1", "global.monedas", 250);
    text = doc.text();
    saved.push_back(text);
  }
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
  if (child == 0) {
    const rlimit none{0, 0};
    if (::setrlimit(RLIMIT_FSIZE, &none) != 0) ::_exit(2);
    IniFile ini(dir.path());
    ini.open("data.ini");
    ini.write_real("SEC1", "k", 2);
    ini.close();
    ::_exit(ini.last_commit_ok() ? 3 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(dir.read("data.ini"), "[SEC1]\nk=1\n");
  EXPECT_FALSE(dir.exists("data.ini.tmp"));
}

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
}

}  // namespace
}  // namespace updraft::rt
