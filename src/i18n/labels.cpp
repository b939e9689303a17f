/*
 * Reads the label table strictly and answers lookups by key and language index. Loading hands the
 * file's text to parse(), which either returns a table with every row filled or throws at the
 * first line that breaks the layout. Lookups in the table turn an index or row out of range into
 * one shared empty string instead of an error. They return references, so a text from the table
 * lasts only as long as the table does.
 */
#include "i18n/labels.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "runtime/load_error.h"
#include "runtime/text_lines.h"
#include "runtime/tsv_file.h"

namespace updraft {

namespace {

const std::string kEmpty;

// The lead byte gives the length, each further byte adds six bits: C3 A9 becomes 3 * 64 + 0x29 =
// 0xE9. The length is checked against the end before those bytes are read.
bool valid_utf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    std::size_t len = c < 0x80           ? 1
                      : (c >> 5) == 0x6  ? 2
                      : (c >> 4) == 0xE  ? 3
                      : (c >> 3) == 0x1E ? 4
                                         : 0;
    if (len == 0 || i + len > s.size()) return false;
    std::uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (std::size_t k = 1; k < len; ++k) {
      auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Smallest code point for each length, refusing overlong forms: C0 80 decodes to 0, below
    // 0x80. Surrogates are refused too.
    static constexpr std::uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

}  // namespace

// The key must be a real enumerator, as the index is not checked.
const char* label_key_name(LabelKey key) {
  return kLabelKeyNames[static_cast<std::size_t>(key)];
}

std::optional<LabelKey> label_key_from_name(std::string_view name) {
  for (std::size_t i = 0; i < kLabelKeyCount; ++i) {
    if (name == kLabelKeyNames[i]) return static_cast<LabelKey>(i);
  }
  return std::nullopt;
}

int label_row(double language) {
  if (!(language > 0)) return 0;  // 0, negative and NaN: no row applies
  // Tested before the cast, since converting a huge or infinite double to int is undefined.
  if (language > kLabelLanguageCount - 1) return kLabelLanguageCount;
  return static_cast<int>(std::ceil(language));
}

LabelTable LabelTable::parse(std::string_view text, const std::string& file) {
  // A byte order mark left in place would become part of the first cell and fail the header check.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  LabelTable t;
  std::int64_t line_no = 0;
  int rows = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    auto end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    // A final newline therefore adds no line, while a blank line in between fails the column
    // count.
    pos = end + 1;
    ++line_no;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!valid_utf8(line)) throw rt::LoadError(file, line_no, "not valid UTF-8");
    auto cells = rt::split_tabs(line);
    if (cells.size() != kLabelKeyCount + 2) {
      throw rt::LoadError(file, line_no,
                          "expected " + std::to_string(kLabelKeyCount + 2) + " tab-separated " +
                              "columns, found " + std::to_string(cells.size()));
    }
    if (line_no == 1) {
      if (cells[0] != "index" || cells[1] != "language") {
        throw rt::LoadError(file, line_no, "header must start with index, language");
      }
      for (std::size_t k = 0; k < kLabelKeyCount; ++k) {
        if (cells[k + 2] != kLabelKeyNames[k]) {
          throw rt::LoadError(file, line_no,
                              "column " + std::to_string(k + 3) + " must be " + kLabelKeyNames[k] +
                                  ", found " + rt::in_quotes(cells[k + 2]));
        }
      }
      continue;
    }
    // Checked before storing, which keeps the row index inside the arrays.
    if (rows == kLabelLanguageCount) throw rt::LoadError(file, line_no, "extra row");
    std::string expected = std::to_string(rows + 1);
    // Compared as text, so "01" does not pass for 1.
    if (cells[0] != expected) {
      throw rt::LoadError(
          file, line_no,
          "index out of order: expected " + expected + ", found " + rt::in_quotes(cells[0]));
    }
    t.languages_[static_cast<std::size_t>(rows)] = std::string(cells[1]);
    for (std::size_t k = 0; k < kLabelKeyCount; ++k) {
      t.texts_[static_cast<std::size_t>(rows)][k] = std::string(cells[k + 2]);
    }
    ++rows;
  }
  if (line_no == 0) throw rt::LoadError(file, 1, "missing header");
  if (rows < kLabelLanguageCount) {
    throw rt::LoadError(file, line_no + 1, "missing row " + std::to_string(rows + 1));
  }
  return t;
}

LabelTable LabelTable::load(const std::string& path) {
  return parse(rt::read_text_file(path), path);
}

const std::string& LabelTable::text(LabelKey key, double language) const {
  int row = label_row(language);
  auto k = static_cast<std::size_t>(key);
  if (row == 0 || k >= kLabelKeyCount) return kEmpty;
  return texts_[static_cast<std::size_t>(row - 1)][k];
}

const std::string& LabelTable::language_name(int row) const {
  if (row < 1 || row > kLabelLanguageCount) return kEmpty;
  return languages_[static_cast<std::size_t>(row - 1)];
}

LabelTable load_labels(const std::string& asset_dir) {
  return LabelTable::load(asset_dir + "/i18n/labels.tsv");
}

}  // namespace updraft
