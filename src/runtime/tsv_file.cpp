/*
 * Parses tab-separated text in one pass: the first line that is neither blank nor a # note must
 * equal the expected columns, and later ones must have as many cells. read_tsv feeds it a file's
 * text and gives the path as the name for errors. Cells are views into the text until a row is
 * stored, which copies them.
 */
#include "runtime/tsv_file.h"

#include "runtime/load_error.h"
#include "runtime/text_lines.h"

namespace updraft::rt {

// Empty cells are kept, so n tabs give n + 1 cells: a, two tabs and b yield a, an empty cell and
// b.
std::vector<std::string_view> split_tabs(std::string_view line) {
  std::vector<std::string_view> cells;
  std::size_t pos = 0;
  while (true) {
    const std::size_t tab = line.find('\t', pos);
    if (tab == std::string_view::npos) {
      cells.push_back(line.substr(pos));
      return cells;
    }
    cells.push_back(line.substr(pos, tab - pos));
    pos = tab + 1;
  }
}

std::vector<TsvRow> parse_tsv(std::string_view text, const std::string& file,
                              const std::vector<std::string_view>& columns) {
  std::vector<TsvRow> rows;
  bool header_seen = false;
  std::int64_t line_no = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++line_no;
    // With CRLF line ends the carriage return would otherwise stick to the last cell and make the
    // header differ from columns.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    const std::vector<std::string_view> cells = split_tabs(line);
    if (!header_seen) {
      header_seen = true;
      if (cells != columns) {
        std::string names;
        for (std::string_view c : columns) names += (names.empty() ? "" : ", ") + std::string(c);
        throw LoadError(file, line_no, "the header must name the columns " + names);
      }
      continue;
    }
    if (cells.size() != columns.size()) {
      throw LoadError(file, line_no,
                      "expected " + std::to_string(columns.size()) +
                          " tab-separated columns, found " + std::to_string(cells.size()));
    }
    rows.push_back({line_no, {cells.begin(), cells.end()}});
  }
  if (!header_seen) throw LoadError(file, 1, "missing header");
  return rows;
}

std::vector<TsvRow> read_tsv(const std::string& path,
                             const std::vector<std::string_view>& columns) {
  return parse_tsv(read_text_file(path), path, columns);
}

}  // namespace updraft::rt
