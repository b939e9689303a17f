// Tables of rows in tab-separated text: a header row naming the columns, then one row per line.
// Blank lines and lines that start with # are notes for the reader and skipped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace updraft::rt {

struct TsvRow {
  std::int64_t line = 0;
  std::vector<std::string> cells;  // one per column of the header
};

// The cells of one line, split at every tab.
std::vector<std::string_view> split_tabs(std::string_view line);

// The rows of `text`, whose header must name exactly `columns`, in order. Throws LoadError naming
// `file` and the line: a missing or wrong header, a row with another number of cells.
std::vector<TsvRow> parse_tsv(std::string_view text, const std::string& file,
                              const std::vector<std::string_view>& columns);

// The same for a file, read whole once and bounded by kMaxTextFileBytes.
std::vector<TsvRow> read_tsv(const std::string& path, const std::vector<std::string_view>& columns);

}  // namespace updraft::rt
