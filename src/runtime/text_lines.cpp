/*
 * Turns a data file into numbered lines of words: read_text_lines loads the text through
 * read_text_file and hands it to split_text_lines, which copies each word, so the result outlives
 * the text. parse_real stands apart and works on a single word.
 */
#include "runtime/text_lines.h"

#include <cctype>

#include "runtime/data_file.h"
#include "runtime/real_text.h"

namespace updraft::rt {

std::vector<TextLine> split_text_lines(std::string_view text) {
  std::vector<TextLine> out;
  std::int64_t number = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    ++number;
    // The cut comes before the split into words, so a # ends the line even inside a word: "a b#c"
    // gives a and b.
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    TextLine tl{number, {}};
    size_t i = 0;
    while (i < line.size()) {
      while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
      size_t start = i;
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
      if (i > start) tl.words.emplace_back(line.substr(start, i - start));
    }
    // Dropped lines have already been counted, so number stays the line's place in the text, from
    // 1.
    if (!tl.words.empty()) out.push_back(std::move(tl));
    if (end == text.size()) break;
    pos = end + 1;
  }
  return out;
}

std::string read_text_file(const std::string& path) {
  std::string text = read_regular_file(path, kMaxTextFileBytes);
  // Some editors start a UTF-8 file with a byte order mark; it is no part of the first line.
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  return text;
}

std::vector<TextLine> read_text_lines(const std::string& path) {
  return split_text_lines(read_text_file(path));
}

std::optional<double> parse_real(std::string_view word) {
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  return read_real_text(word);
}

}  // namespace updraft::rt
