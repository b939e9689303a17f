// Reading the cells of one row of a boss data file, in order: names ("-" for none), numbers,
// yes or no, enum words, comma-separated lists, delays ("3" or "1..1.5" seconds) and offsets
// ("dx dy"). Each failure throws rt::LoadError naming the file, the line and the column.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bosses/roster.h"
#include "runtime/load_error.h"
#include "runtime/text_lines.h"
#include "runtime/tsv_file.h"

namespace updraft {

class Cells {
 public:
  Cells(const rt::TsvRow& row, const std::string& file,
        const std::vector<std::string_view>& columns)
      : row_(row), file_(file), columns_(columns) {}

  std::int64_t line() const { return row_.line; }
  [[noreturn]] void fail(const std::string& reason) const {
    throw rt::LoadError(file_, row_.line, reason);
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
    if (t != "yes" && t != "no") fail(column() + " must be yes or no, found " + rt::in_quotes(t));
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
    fail("unknown " + column() + " " + rt::in_quotes(t) + " (one of " + known + ")");
  }
  // A comma-separated list of names; empty for "-".
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (std::string_view item : items(text())) out.emplace_back(item);
    return out;
  }
  Delay delay() { return to_delay(text()); }
  // A delay, or nothing for "-".
  std::optional<Delay> delay_or_none() {
    const std::string& t = text();
    if (t == "-") return std::nullopt;
    return to_delay(t);
  }
  std::vector<Delay> delays() {
    std::vector<Delay> out;
    for (std::string_view item : items(text())) out.push_back(to_delay(item));
    if (out.empty()) fail(column() + " needs a delay");
    return out;
  }
  std::vector<Offset> offsets() {
    std::vector<Offset> out;
    for (std::string_view item : items(text())) {
      const std::size_t space = item.find(' ');
      if (space == std::string_view::npos)
        fail("an offset must be \"dx dy\", found " + quoted(item));
      out.push_back({to_number(item.substr(0, space)), to_number(item.substr(space + 1))});
    }
    return out;
  }

 private:
  std::string column() const { return std::string(columns_[at_]); }
  static std::string quoted(std::string_view t) { return rt::in_quotes(t); }

  double to_number(std::string_view t) const {
    const std::optional<double> v = rt::parse_real(t);
    if (!v) fail(column() + " is not a number: " + quoted(t));
    return *v;
  }
  Delay to_delay(std::string_view t) const {
    const std::size_t dots = t.find("..");
    if (dots == std::string_view::npos) {
      const double s = to_number(t);
      return {s, s};
    }
    return {to_number(t.substr(0, dots)), to_number(t.substr(dots + 2))};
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
      if (item.empty()) fail(column() + " has an empty item: " + quoted(t));
      out.push_back(item);
      if (comma == std::string_view::npos) return out;
      pos = comma + 1;
    }
  }

  const rt::TsvRow& row_;
  const std::string& file_;
  const std::vector<std::string_view>& columns_;
  std::size_t next_ = 0, at_ = 0;
};

}  // namespace updraft
