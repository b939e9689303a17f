// Reading the cells of one row of a tab-separated table (tsv_file.h), in order: names ("-" for
// none), numbers, yes or no, enum words, comma-separated lists and points ("dx dy"). Each failure
// throws LoadError naming the file, the line and the column. A table with kinds of cell of its own
// reads them in a class built on this one.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/load_error.h"
#include "runtime/text_lines.h"
#include "runtime/tsv_file.h"

namespace updraft::rt {

class TsvCells {
 public:
  TsvCells(const TsvRow& row, const std::string& file, const std::vector<std::string_view>& columns)
      : row_(row), file_(file), columns_(columns) {}

  std::int64_t line() const { return row_.line; }
  [[noreturn]] void fail(const std::string& reason) const {
    throw LoadError(file_, row_.line, reason);
  }

  const std::string& text() {
    at_ = next_++;
    return row_.cells[at_];
  }
  // A name, or "" for "-".
  std::string name() {
    const std::string& t = text();
    if (t.empty()) fail(column() + " is empty (write - for none)");
    return t == "-" ? "" : t;
  }
  double number() { return to_number(text()); }
  bool yes_no() {
    const std::string& t = text();
    if (t != "yes" && t != "no") fail(column() + " must be yes or no, found " + in_quotes(t));
    return t == "yes";
  }
  template <class E, std::size_t N>
  E word(const std::array<std::pair<std::string_view, E>, N>& words) {
    const std::string& t = text();
    for (const auto& [w, value] : words) {
      if (t == w) return value;
    }
    std::string known;
    for (const auto& [w, value] : words) known += (known.empty() ? "" : ", ") + std::string(w);
    fail("unknown " + column() + " " + in_quotes(t) + " (one of " + known + ")");
  }
  // A comma-separated list of names; empty for "-".
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (std::string_view item : items(text())) out.emplace_back(item);
    return out;
  }
  // A comma-separated list of points "dx dy", each made as Point{dx, dy}; empty for "-".
  template <class Point>
  std::vector<Point> points() {
    std::vector<Point> out;
    for (std::string_view item : items(text())) {
      const std::size_t space = item.find(' ');
      if (space == std::string_view::npos)
        fail("an offset must be \"dx dy\", found " + in_quotes(item));
      out.push_back(Point{to_number(item.substr(0, space)), to_number(item.substr(space + 1))});
    }
    return out;
  }

 protected:
  std::string column() const { return std::string(columns_[at_]); }

  double to_number(std::string_view t) const {
    const std::optional<double> v = parse_real(t);
    if (!v) fail(column() + " is not a number: " + in_quotes(t));
    return *v;
  }
  // The items of a list cell, spaces around each trimmed; none for "-".
  std::vector<std::string_view> items(std::string_view t) const {
    std::vector<std::string_view> out;
    if (t == "-") return out;
    std::size_t pos = 0;
    while (true) {
      const std::size_t comma = t.find(',', pos);
      std::string_view item = t.substr(pos, comma == std::string_view::npos ? t.npos : comma - pos);
      while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
      while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
      if (item.empty()) fail(column() + " has an empty item: " + in_quotes(t));
      out.push_back(item);
      if (comma == std::string_view::npos) return out;
      pos = comma + 1;
    }
  }

 private:
  const TsvRow& row_;
  const std::string& file_;
  const std::vector<std::string_view>& columns_;
  std::size_t next_ = 0, at_ = 0;
};

}  // namespace updraft::rt
