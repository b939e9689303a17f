// Reading the cells of one row of a boss data file: the table's own cells (runtime/tsv_cells.h)
// and the boss files' delays ("3" or "1..1.5" seconds) and offsets ("dx dy"). Each failure throws
// rt::LoadError naming the file, the line and the column.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bosses/roster.h"
#include "runtime/tsv_cells.h"

namespace updraft {

class Cells : public rt::TsvCells {
 public:
  using rt::TsvCells::TsvCells;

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
  std::vector<Offset> offsets() { return points<Offset>(); }

 private:
  Delay to_delay(std::string_view t) const {
    const std::size_t dots = t.find("..");
    if (dots == std::string_view::npos) {
      const double s = to_number(t);
      return {s, s};
    }
    return {to_number(t.substr(0, dots)), to_number(t.substr(dots + 2))};
  }
};

}  // namespace updraft
