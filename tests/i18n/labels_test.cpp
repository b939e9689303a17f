/*
 * Checks the table that gives a text for a key and a language number, using the game's own label
 * file. The lookup tests share one table, loaded on first use, and cover the choice of row, the
 * texts, languages out of range and the key names. The damage tests instead take the file as
 * lines, spoil one thing, write the result to a directory of their own and expect the load to
 * throw with the right file, line and reason. The last tests cover a missing file and other line
 * ends.
 */
#include "i18n/labels.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

#include "runtime/load_error.h"

namespace updraft {
namespace {

const std::string kAssetFile = std::string(UPDRAFT_DEFAULT_ASSET_DIR) + "/i18n/labels.tsv";

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string,
// which the line count in the damage test then catches.
std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Blank lines are kept, but a final newline adds no extra one: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

std::string join_lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

// If the load throws, the test that called fails and the next call tries again.
const LabelTable& game_table() {
  static const LabelTable t = load_labels(UPDRAFT_DEFAULT_ASSET_DIR);
  return t;
}

TEST(LabelRow, FollowsTheAscendingRule) {
  const double inf = std::numeric_limits<double>::infinity();
  // A fraction goes up to the next row, so 1.5 gives 2 and even 1e-300 gives 1, and anything above
  // 22 stays at 22. Zero, negatives and NaN give row 0, which has no texts.
  const struct {
    double language;
    int row;
  } cases[] = {{0, 0},      {-1, 0},  {-0.5, 0},  {-1e9, 0}, {-inf, 0}, {NAN, 0},
               {1e-300, 1}, {0.5, 1}, {1, 1},     {1.5, 2},  {2, 2},    {21, 21},
               {21.5, 22},  {22, 22}, {22.5, 22}, {23, 22},  {1e9, 22}, {inf, 22}};
  for (const auto& c : cases) EXPECT_EQ(label_row(c.language), c.row) << c.language;
}

TEST(Labels, TheGameTableHoldsEveryText) {
  const LabelTable& t = game_table();
  EXPECT_EQ(t.text(LabelKey::texto_menu_play, 1), "Tap to start");
  EXPECT_EQ(t.text(LabelKey::texto_repetir, 1), "Repeat");
  EXPECT_EQ(t.text(LabelKey::texto_tocar_para_empezar, 2), "Tocar para comenzar");
  EXPECT_EQ(t.text(LabelKey::texto_nivel_NO_completado, 5), "Game Over");
  EXPECT_EQ(t.text(LabelKey::texto_inicio, 22), "شروع");
  EXPECT_EQ(t.language_name(1), "English");
  EXPECT_EQ(t.language_name(22), "Persian");
  for (int row = 1; row <= kLabelLanguageCount; ++row) {
    EXPECT_FALSE(t.language_name(row).empty()) << row;
    // The cast relies on the LabelKey values running from 0 to kLabelKeyCount - 1 without gaps.
    for (std::size_t k = 0; k < kLabelKeyCount; ++k) {
      EXPECT_FALSE(t.text(static_cast<LabelKey>(k), row).empty()) << row << " " << k;
    }
  }
}

TEST(Labels, OutsideOneToTwentyTwoNeverLeavesTheTable) {
  const LabelTable& t = game_table();
  for (std::size_t k = 0; k < kLabelKeyCount; ++k) {
    auto key = static_cast<LabelKey>(k);
    // Converting NaN or 1e12 to int is undefined in C++, so such values must be settled before any
    // conversion to an index.
    for (double none : {0.0, -1.0, -22.0, -1e12, double(NAN)}) {
      EXPECT_EQ(t.text(key, none), "") << kLabelKeyNames[k] << " " << none;
    }
    for (double high : {23.0, 24.0, 1e12, 22.5}) {
      EXPECT_EQ(t.text(key, high), t.text(key, 22)) << kLabelKeyNames[k] << " " << high;
    }
    EXPECT_EQ(t.text(key, 2.5), t.text(key, 3));
  }
  EXPECT_EQ(t.language_name(0), "");
  // Unlike text(), which holds 23 at row 22, the name lookup gives nothing above the last row.
  EXPECT_EQ(t.language_name(23), "");
}

TEST(Labels, KeyNamesRoundTrip) {
  for (std::size_t k = 0; k < kLabelKeyCount; ++k) {
    auto key = static_cast<LabelKey>(k);
    // This also proves the names distinct: of two keys sharing a name, one would come back as the
    // other.
    EXPECT_EQ(label_key_from_name(label_key_name(key)), key);
  }
  EXPECT_EQ(label_key_from_name("texto_play"), std::nullopt);
}

// Damages of the game's own file, each with the line and the reason its load must report.
struct Malformed {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  // A plain function pointer, so the lambdas below cannot capture anything.
  void (*damage)(std::vector<std::string>& lines);
  int line;
  const char* reason;
};

class MalformedLabels : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedLabels, NameFileLineAndReason) {
  const auto& c = GetParam();
  auto lines = lines_of(read_all(kAssetFile));
  // The header and 22 rows; the damages index into the lines without checking.
  ASSERT_EQ(lines.size(), 23u);
  c.damage(lines);
  std::string tmpl = ::testing::TempDir() + "labels-XXXXXX";
  // mkdtemp writes the real name over the X's in tmpl, so the path is built only afterwards.
  ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
  const std::string path = tmpl + "/labels.tsv";
  // The unnamed stream closes at the end of this statement, so the load below sees the whole file.
  std::ofstream(path, std::ios::binary) << join_lines(lines);
  try {
    LabelTable::load(path);
    ADD_FAILURE() << "loaded a damaged file";
  } catch (const rt::LoadError& e) {
    EXPECT_EQ(e.file(), path);
    EXPECT_EQ(e.line(), c.line) << e.what();
    EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
  }
  std::filesystem::remove_all(tmpl);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedLabels,
    ::testing::Values(
        Malformed{"missing_column", [](auto& l) { l[5].erase(l[5].rfind('\t')); }, 6, "columns"},
        Malformed{"extra_column", [](auto& l) { l[9] += "\textra"; }, 10, "columns"},
        Malformed{"blank_line", [](auto& l) { l.insert(l.begin() + 3, ""); }, 4, "columns"},
        Malformed{"renamed_key",
                  [](auto& l) { l[0].replace(l[0].find("texto_valorar"), 5, "text_"); }, 1,
                  "texto_valorar"},
        Malformed{"rows_swapped", [](auto& l) { std::swap(l[3], l[4]); }, 4, "out of order"},
        Malformed{"index_not_a_number", [](auto& l) { l[1][0] = 'x'; }, 2, "out of order"},
        Malformed{"missing_row", [](auto& l) { l.pop_back(); }, 23, "missing row 22"},
        Malformed{"extra_row", [](auto& l) { l.push_back(l.back()); }, 24, "extra row"},
        Malformed{"not_utf8", [](auto& l) { l[7] += "\xC3"; }, 8, "UTF-8"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LabelsFile, MissingFileIsALoadError) {
  EXPECT_THROW(LabelTable::load("/nonexistent/labels.tsv"), rt::LoadError);
}

TEST(LabelsFile, CrlfAndByteOrderMarkAreAccepted) {
  std::string text = "\xEF\xBB\xBF";
  // A mark left in place would spoil the first header cell, and a kept "\r" the last cell of each
  // line.
  for (const auto& l : lines_of(read_all(kAssetFile))) text += l + "\r\n";
  auto t = LabelTable::parse(text, "labels.tsv");
  EXPECT_EQ(t.text(LabelKey::texto_repetir, 22), game_table().text(LabelKey::texto_repetir, 22));
}

}  // namespace
}  // namespace updraft
