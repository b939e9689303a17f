/*
 * Checks a text table of maths cases against what this host computes. Each line is cut at '#',
 * split into words and sorted into inputs and wanted results around the '='. The inputs go through
 * compute, and the results are compared as bits and reported in hexadecimal. An unreadable line is
 * reported too, and the check goes on with the next.
 */
#include "runtime/sim_math_table.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <sstream>
#include <vector>

#include "runtime/sim_math.h"

namespace updraft::rt::sim {
namespace {

std::string hex(double v) {
  char text[20];
  std::snprintf(text, sizeof text, "%016llx",
                static_cast<unsigned long long>(std::bit_cast<uint64_t>(v)));
  return text;
}

// Takes exactly 16 lower-case digits, the form hex writes: "3ff0000000000000" gives 1.0.
std::optional<double> from_hex(const std::string& word) {
  if (word.size() != 16) return std::nullopt;
  uint64_t bits = 0;
  for (char c : word) {
    int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (d < 0) return std::nullopt;
    bits = bits << 4 | static_cast<uint64_t>(d);
  }
  return std::bit_cast<double>(bits);
}

// What `name` gives for these inputs, or nothing for a name or count it does not take.
std::optional<std::vector<double>> compute(const std::string& name, const std::vector<double>& in) {
  if (name == "sin_cos_deg" && in.size() == 1) {
    const SinCos sc = sin_cos_deg(in[0]);
    return std::vector<double>{sc.sin, sc.cos};
  }
  if (name == "atan2" && in.size() == 2) return std::vector<double>{sim::atan2(in[0], in[1])};
  if (name == "hypot" && in.size() == 2) return std::vector<double>{sim::hypot(in[0], in[1])};
  return std::nullopt;
}

}  // namespace

std::string table_disagreements(std::string_view table) {
  std::istringstream lines{std::string(table)};
  std::ostringstream out;
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string name;
    // Blank and comment-only lines are skipped but already counted, so reported numbers match the
    // table's own lines.
    if (!(words >> name)) continue;
    std::vector<double> in, want;
    bool after_equals = false, readable = true;
    for (std::string w; words >> w;) {
      if (w == "=" && !after_equals) {
        after_equals = true;
      } else if (const auto v = from_hex(w)) {
        (after_equals ? want : in).push_back(*v);
      } else {
        // A second '=' ends up here as well, since it is no hexadecimal number.
        readable = false;
      }
    }
    const auto got = readable ? compute(name, in) : std::nullopt;
    if (!got || got->size() != want.size()) {
      out << "line " << number << ": not a case this table takes: " << line << '\n';
      continue;
    }
    for (size_t i = 0; i < want.size(); ++i) {
      // Comparing bits tells 0 from -0 and lets a NaN match itself, neither of which == on doubles
      // would do.
      if (std::bit_cast<uint64_t>((*got)[i]) != std::bit_cast<uint64_t>(want[i])) {
        out << "line " << number << ": " << name << " gave " << hex((*got)[i]) << ", not "
            << hex(want[i]) << '\n';
      }
    }
  }
  return out.str();
}

}  // namespace updraft::rt::sim
