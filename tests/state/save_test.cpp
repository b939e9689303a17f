/*
 * Covers loading and saving of the player's lasting values and settings through
 * script_cargar_datos and script_guardar_datos. Most tests seed or inspect the text of data.ini in
 * a MemoryIni, which also counts commits; the round-trip tests use a real IniFile in a temporary
 * folder. The kSavedGlobals table links a section and key to a GameState member, and the tests
 * walk it both to collect values and to predict the file's layout. FakeDevice supplies the
 * language code that decides the language when the file stores no usable one.
 */
#include "state/save.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/ini_file.h"
#include "state/temp_dir.h"

namespace updraft {
namespace {

// The language code is the one answer a test chooses; the other answers are fixed so that results
// do not depend on the machine running them.
class FakeDevice : public rt::Device {
 public:
  explicit FakeDevice(std::string code) : code_(std::move(code)) {}
  std::string language_code() const override { return code_; }
  rt::OperatingSystem os() const override { return rt::OperatingSystem::Other; }
  int device_kind() const override { return 0; }
  double display_width() const override { return 480; }

 private:
  std::string code_;
};

// monedas, stage, language, musica, tiempo_min, tiempo_sec, interstitial_VICTORIA, _DERROTA
using Saved = std::array<double, 8>;

// Reads the first eight rows of kSavedGlobals through their member pointers. This relies on the
// table keeping the eight game values ahead of the settings and in the order given above; a row
// inserted among them would shift the expected arrays of the load cases.
Saved saved_of(const GameState& g) {
  Saved out{};
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = g.*kSavedGlobals[i].member;
  return out;
}

// A file as the game wrote it before it had settings.
const std::string kFullFile =
    "[SEC1]\nglobal.monedas=1200\n\n[SEC2]\nglobal.stage=14\n\n[SEC3]\nglobal.language=5\n\n"
    "[SEC4]\nglobal.musica=0\n\n[SEC5]\nglobal.tiempo_min=95\n\n[SEC6]\nglobal.tiempo_sec=42\n\n"
    "[SEC7]\nglobal.interstitial_VICTORIA=1\n\n[SEC8]\nglobal.interstitial_DERROTA=3\n";
const std::string kSettings = "\n[settings]\nfullscreen=1\nvolume=70\nreduce_flashing=1\n";

// Expects text with bare \n endings, as kFullFile has: "a\nb" becomes "a\r\nb", while text that
// already had \r\n would end up with two \r.
std::string with_crlf(std::string text) {
  std::string out;
  for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

// An array rather than a pointer, so that sizeof counts the bytes after the embedded zeros. The
// load case passes that size less one for the closing zero; a std::string built from the pointer
// alone would stop at the first zero byte.
const char kBinary[] = "\x89PNG\r\n\x1a\n\x00\x00[\xff]=\x01\n[SEC1\x00]\nglobal.monedas=5";

struct LoadCase {
  // Becomes part of the test's name, so it must be unique in the table and hold just letters,
  // digits and underscores.
  const char* name;
  std::optional<std::string> file;  // nullopt: no data.ini at all
  const char* device;
  Saved expected;
};

class Load : public ::testing::TestWithParam<LoadCase> {};

TEST_P(Load, TakesStoredValuesOverDefaults) {
  const auto& c = GetParam();
  rt::MemoryIni ini;
  // Without a file the map gets no entry at all, which is the first start and differs from an
  // empty data.ini.
  if (c.file) ini.files["data.ini"] = *c.file;
  GameState g;
  // Whatever the run had: the load replaces every lasting value and resets level and plane.
  g.monedas = 99, g.stage = 50, g.language = 9, g.musica = 0, g.tiempo_sec = 30;
  g.nivel = 12, g.avion = 5;
  script_cargar_datos(g, ini, FakeDevice(c.device));
  EXPECT_EQ(saved_of(g), c.expected);
  EXPECT_EQ(g.nivel, 0);
  EXPECT_EQ(g.avion, 1);
  EXPECT_EQ(ini.commits, 0);  // loading never writes
}

// Expected values follow the order of Saved, with defaults of 1 for stage and musica and 0 for
// coins, times and interstitial counts. A number that parses is kept even when odd, such as -40
// coins or language 23, while nan, inf, 1e999, an empty value or a letter gives the default
// without disturbing its neighbours: tiempo_sec=7 still loads. Of two [SEC1] sections the first
// wins, giving 10, and names must match in case. Where no language is usable the device decides:
// "de" gives 4, "ko" 19, and the unlisted "xx" 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, Load,
    ::testing::Values(
        LoadCase{"first_start", std::nullopt, "de", {0, 1, 4, 1, 0, 0, 0, 0}},
        LoadCase{"first_start_unlisted_device", std::nullopt, "xx", {0, 1, 1, 1, 0, 0, 0, 0}},
        LoadCase{"only_coins", "[SEC1]\nglobal.monedas=250\n", "fr", {250, 1, 3, 1, 0, 0, 0, 0}},
        LoadCase{"stored_language_0_beats_device",
                 "[SEC3]\nglobal.language=0\n",
                 "es",
                 {0, 1, 0, 1, 0, 0, 0, 0}},
        LoadCase{"stored_language_beats_device",
                 "[SEC3]\nglobal.language=7\n",
                 "es",
                 {0, 1, 7, 1, 0, 0, 0, 0}},
        LoadCase{"edited_language_kept",
                 "[SEC3]\nglobal.language=23\n",
                 "es",
                 {0, 1, 23, 1, 0, 0, 0, 0}},
        LoadCase{
            "negative_coins", "[SEC1]\nglobal.monedas=-40\n", "en", {-40, 1, 1, 1, 0, 0, 0, 0}},
        LoadCase{"full_file", kFullFile, "ja", {1200, 14, 5, 0, 95, 42, 1, 3}},
        LoadCase{"bom_and_crlf",
                 "\xEF\xBB\xBF" + with_crlf(kFullFile),
                 "ja",
                 {1200, 14, 5, 0, 95, 42, 1, 3}},
        LoadCase{"bad_values_take_defaults",
                 "[SEC1]\nglobal.monedas=nan\n[SEC2]\nglobal.stage=inf\n[SEC3]\nglobal.language=x\n"
                 "[SEC4]\nglobal.musica=1e999\n[SEC5]\nglobal.tiempo_min=\n"
                 "[SEC6]\nglobal.tiempo_sec=7\n",
                 "ko",
                 {0, 1, 19, 1, 0, 7, 0, 0}},
        LoadCase{"duplicated_sections",
                 "[SEC1]\nglobal.monedas=10\n[SEC1]\nglobal.monedas=20\n",
                 "en",
                 {10, 1, 1, 1, 0, 0, 0, 0}},
        LoadCase{"wrong_case_names",
                 "[sec1]\nglobal.monedas=10\n[SEC2]\nGlobal.stage=9\n",
                 "en",
                 {0, 1, 1, 1, 0, 0, 0, 0}},
        LoadCase{"binary_garbage",
                 std::string(kBinary, sizeof kBinary - 1),
                 "th",
                 {0, 1, 20, 1, 0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Save, TheFullscreenSettingIsReadAndAFileWithoutItIsAWindow) {
  struct Case {
    std::optional<std::string> file;
    double fullscreen;
  } cases[] = {
      {std::nullopt, 0},
      {"[SEC1]\nglobal.monedas=250\n", 0},  // a save from before the setting
      {"[settings]\nfullscreen=1\n", 1},
      {"[settings]\nfullscreen=0\n", 0},
      {"[settings]\nfullscreen=x\n", 0},
      {"[SEC1]\nfullscreen=1\n[settings]\nFullscreen=1\n", 0},  // another section, or case
      {kFullFile + kSettings, 1},
      {kFullFile, 0},
  };
  // A fresh MemoryIni for each case keeps one case's file from answering for the next, above all
  // for the case without a file.
  for (const Case& c : cases) {
    rt::MemoryIni ini;
    if (c.file) ini.files["data.ini"] = *c.file;
    GameState g;
    g.fullscreen = 1;  // what the last read left: a file without the key still means a window
    script_cargar_datos(g, ini, FakeDevice("en"));
    EXPECT_EQ(g.fullscreen, c.fullscreen) << c.file.value_or("no file");
  }
}

// Indexes count from 1, so the device never yields 0. The loop follows whatever order
// kLanguageCodes has, so the two literal checks after it pin positions: reordering the table would
// change the meaning of languages already stored in save files.
TEST(DeviceLanguage, EveryListedCodeGivesItsIndex) {
  for (std::size_t i = 0; i < std::size(kLanguageCodes); ++i) {
    EXPECT_EQ(idioma_del_dispositivo(kLanguageCodes[i]), static_cast<double>(i + 1))
        << kLanguageCodes[i];
  }
  EXPECT_EQ(idioma_del_dispositivo("fa"), 22);
  EXPECT_EQ(idioma_del_dispositivo("es"), 2);
}

// The match is exact: another case, a region suffix, surrounding spaces or a mere prefix falls
// back to 1, the index of "en".
TEST(DeviceLanguage, AnythingElseIsEnglish) {
  for (const char* code :
       {"EN", "Es", "FA", "en-GB", "pt_BR", "zh-Hans", "", "xx", "eng", " es", "es ", "e"}) {
    EXPECT_EQ(idioma_del_dispositivo(code), 1) << '"' << code << '"';
  }
}

TEST(Save, WritesEightSectionsInOrderEachWithOneKeyThenTheSettings) {
  GameState g;
  g.monedas = 1200, g.stage = 14, g.language = 5, g.musica = 0;
  g.tiempo_min = 95, g.tiempo_sec = 42, g.interstitial_VICTORIA = 1, g.interstitial_DERROTA = 3;
  g.fullscreen = 1, g.volume = 70, g.reduce_flashing = 1;
  g.nivel = 12, g.avion = 5;  // never stored
  rt::MemoryIni ini;
  script_guardar_datos(g, ini);
  // Compared byte for byte, blank lines between sections included, so a change of format shows up
  // here.
  EXPECT_EQ(ini.files.at("data.ini"), kFullFile + kSettings);
  // The whole save goes out as one commit rather than one per key, so no half-updated set is ever
  // committed.
  EXPECT_EQ(ini.commits, 1);
}

TEST(Save, OverADamagedFileTheSectionsComeFirstInOrder) {
  rt::MemoryIni ini;
  // Combines a byte order mark, mixed line endings, sections out of order and repeated, a stray
  // line and an unclosed header. None of it may survive or push the saved sections out of place.
  ini.files["data.ini"] =
      "\xEF\xBB\xBF[SEC3]\r\nglobal.language=2\r\n[settings]\nvolume=x\n[SEC1]\nglobal.monedas=x\n"
      "[SEC1]\nglobal.monedas=4\ngarbage\n[SEC8\n";
  GameState g;
  script_guardar_datos(g, ini);
  // Parsed again instead of compared as text, since the subject here is the order of sections and
  // keys and not their values.
  rt::IniDocument doc;
  doc.parse(ini.files.at("data.ini"));
  // Each row of the save table in order: a section of its own, or the next key of the last one.
  std::vector<std::pair<std::string, std::vector<std::string>>> expected;
  for (const SavedGlobal& row : kSavedGlobals) {
    // A row whose section differs from the last one opens a new group. The settings rows share a
    // section, so fullscreen opens "settings", and volume and reduce_flashing are added to it.
    if (expected.empty() || expected.back().first != row.section)
      expected.push_back({row.section, {}});
    expected.back().second.push_back(row.key);
  }
  // Equal counts show that the duplicate [SEC1] and the broken header left nothing behind. ASSERT
  // stops the test here, since the loop below indexes both lists together.
  ASSERT_EQ(doc.sections().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const auto& s = doc.sections()[i];
    EXPECT_EQ(s.name, expected[i].first);
    ASSERT_EQ(s.entries.size(), expected[i].second.size()) << s.name;
    for (std::size_t k = 0; k < s.entries.size(); ++k)
      EXPECT_EQ(s.entries[k].first, expected[i].second[k]);
  }
  EXPECT_EQ(expected.back().first, "settings");
}

TEST(Save, ValuesRoundTripThroughTheRealFile) {
  updraft::testing::TempDir dir;
  rt::IniFile ini(dir.path());
  GameState g;
  g.monedas = -40, g.stage = 101, g.language = 22, g.musica = 0;
  g.tiempo_min = 123456, g.tiempo_sec = 59, g.interstitial_VICTORIA = 1;
  // 0.1 has no exact binary form, so it comes back equal only if enough digits are written.
  g.interstitial_DERROTA = 0.1;  // never happens in play; still read back unchanged
  script_guardar_datos(g, ini);
  // Whole numbers are written without a decimal part.
  EXPECT_NE(dir.read("data.ini").find("global.monedas=-40\n"), std::string::npos);

  GameState loaded;
  script_cargar_datos(loaded, ini, FakeDevice("de"));
  EXPECT_EQ(saved_of(loaded), saved_of(g));
  // Saving what was loaded changes nothing in the file.
  std::string before = dir.read("data.ini");
  // The device says "de" but the stored language is 22, so this second save would also expose a
  // load that let the device override the file.
  script_guardar_datos(loaded, ini);
  EXPECT_EQ(dir.read("data.ini"), before);
}

struct SettingsCase {
  const char* name;
  std::string file;
  // The values expected after loading, which can differ from the text in `file`.
  double volume, reduce_flashing;
};

class LoadSettings : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(LoadSettings, TakesStoredSettingsBroughtInRange) {
  const auto& c = GetParam();
  rt::MemoryIni ini;
  ini.files["data.ini"] = c.file;
  GameState g;
  g.volume = 20, g.reduce_flashing = 1;  // whatever the run had
  script_cargar_datos(g, ini, FakeDevice("en"));
  EXPECT_EQ(g.volume, c.volume);
  EXPECT_EQ(g.reduce_flashing, c.reduce_flashing);
}

// Volume is held to 0..100 and to its steps: 55 becomes 60, 250 becomes 100 and -30 becomes 0.
// reduce_flashing ends as 0 or 1, so 7 gives 1 and -1 gives 0. Values that are not numbers, or
// that stand under another section, give the defaults of 100 and 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadSettings,
    ::testing::Values(
        // A file from before the settings plays at full volume, flashing as it always was.
        SettingsCase{"file_before_settings", kFullFile, 100, 0},
        SettingsCase{"stored", kFullFile + kSettings, 70, 1},
        SettingsCase{"silent", "[settings]\nvolume=0\n", 0, 0},
        SettingsCase{"between_steps", "[settings]\nvolume=55\nreduce_flashing=0\n", 60, 0},
        SettingsCase{"out_of_range", "[settings]\nvolume=250\nreduce_flashing=7\n", 100, 1},
        SettingsCase{"negative", "[settings]\nvolume=-30\nreduce_flashing=-1\n", 0, 0},
        SettingsCase{"not_numbers", "[settings]\nvolume=nan\nreduce_flashing=x\n", 100, 0},
        SettingsCase{"keys_in_another_section", "[SEC4]\nvolume=30\nreduce_flashing=1\n", 100, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Save, SettingsSurviveARestart) {
  updraft::testing::TempDir dir;
  // The second pair is saved over the first in the same folder. Its volume of 0 must come back as
  // 0 and not as the default 100, which a load that took zero for a missing value would give.
  for (const auto& [volume, reduce] : {std::pair{30.0, 1.0}, std::pair{0.0, 0.0}}) {
    {
      // The inner block ends this IniFile before the next one is opened, so nothing it holds in
      // memory can reach the load.
      rt::IniFile ini(dir.path());
      GameState g;
      g.volume = volume, g.reduce_flashing = reduce;
      script_guardar_datos(g, ini);
    }
    rt::IniFile ini(dir.path());  // a new run reads the folder afresh
    GameState loaded;
    script_cargar_datos(loaded, ini, FakeDevice("en"));
    EXPECT_EQ(loaded.volume, volume);
    EXPECT_EQ(loaded.reduce_flashing, reduce);
  }
}

}  // namespace
}  // namespace updraft
