/*
 * Loads paths from text files and finds the point at a given distance along them. load_folder()
 * hands each file to load_file(), which checks it and passes the path to add(), where measure()
 * builds the distance table that at() searches. Points changed after that need measure() again.
 */
#include "runtime/path.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

#include "runtime/geometry.h"
#include "runtime/load_error.h"
#include "runtime/scene.h"
#include "runtime/text_lines.h"

namespace updraft::rt {

void Path::measure() {
  // Holds the distance from the first point to each point; the closing stretch counts only in
  // length. A closed path with stretches of 3, 4 and 5 gets 0, 3, 7 and length 12.
  cumulative.assign(points.size(), 0.0);
  double total = 0;
  for (size_t i = 1; i < points.size(); ++i) {
    total += point_distance(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
    cumulative[i] = total;
  }
  if (closed && points.size() > 1) {
    total += point_distance(points.back().x, points.back().y, points[0].x, points[0].y);
  }
  length = total;
}

PathPoint Path::at(double s, double* heading) const {
  if (points.empty()) return {};
  if (points.size() == 1 || length <= 0) {
    if (heading) *heading = 0;
    return points[0];
  }
  // A distance outside the path sticks to its ends; even a closed path does not wrap round.
  s = std::clamp(s, 0.0, length);
  const size_t n = points.size();
  const size_t segments = closed ? n : n - 1;
  // The stretch that holds s: the last point whose cumulative distance is not beyond s.
  size_t i = static_cast<size_t>(std::upper_bound(cumulative.begin(), cumulative.end(), s) -
                                 cumulative.begin());
  // With cumulative 0, 3, 7 and s = 5, the search stops at index 2, so the stretch starts at point
  // 1 and t is (5 - 3) / 4 = 0.5.
  i = i == 0 ? 0 : i - 1;
  // On an open path s = length lands on the last point, which starts no stretch, so the stretch
  // before it is used.
  if (i >= segments) i = segments - 1;
  const PathPoint& a = points[i];
  const PathPoint& b = points[(i + 1) % n];
  const double seg_start = cumulative[i];
  const double seg_len = point_distance(a.x, a.y, b.x, b.y);
  const double t = seg_len > 0 ? (s - seg_start) / seg_len : 0;
  if (heading) *heading = point_direction(a.x, a.y, b.x, b.y);
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

PathPoint Path::lap_shift() const {
  if (closed || points.empty()) return {};
  return {points.back().x - points.front().x, points.back().y - points.front().y};
}

PathId PathRegistry::add(Path path) {
  path.measure();
  const auto id = static_cast<PathId>(paths_.size());
  // A repeated name now finds the newer path, while the older one keeps its id.
  by_name_[path.name] = id;
  paths_.push_back(std::move(path));
  return id;
}

PathId PathRegistry::load_file(const std::string& name, const std::string& file) {
  Path p;
  p.name = name;
  bool saw_closed = false;
  for (const auto& line : read_text_lines(file)) {
    const auto& w = line.words;
    if (w[0] == "closed") {
      if (w.size() != 2 || (w[1] != "0" && w[1] != "1")) {
        throw LoadError(file, line.number, "expected 'closed 0' or 'closed 1'");
      }
      if (saw_closed) throw LoadError(file, line.number, "'closed' given twice");
      saw_closed = true;
      p.closed = w[1] == "1";
    } else if (w[0] == "point") {
      if (w.size() != 3) throw LoadError(file, line.number, "expected 'point x y'");
      // A path is followed from where its follower stands, so its points obey a layout's bounds.
      const std::optional<double> xy[2] = {parse_real(w[1]), parse_real(w[2])};
      for (size_t i = 0; i < 2; ++i) {
        if (!xy[i]) throw LoadError(file, line.number, "point coordinates must be numbers");
        if (std::fabs(*xy[i]) > kMaxLayoutNumber) {
          throw LoadError(file, line.number,
                          (i == 0 ? "x " : "y ") + in_quotes(w[i + 1]) + " is beyond +-1e6");
        }
      }
      p.points.push_back({*xy[0], *xy[1]});
    } else {
      throw LoadError(file, line.number, "unknown entry " + in_quotes(w[0]));
    }
  }
  if (p.points.size() < 2) throw LoadError(file, 0, "a path needs at least two points");
  return add(std::move(p));
}

void PathRegistry::load_folder(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.path().extension() == ".path") files.push_back(entry.path());
  }
  // Directory order is unspecified; sorting gives the same files the same ids on every run.
  std::sort(files.begin(), files.end());
  for (const auto& f : files) load_file(f.stem().string(), f.string());
}

PathId PathRegistry::find(const std::string& name) const {
  auto it = by_name_.find(name);
  return it == by_name_.end() ? -1 : it->second;
}

}  // namespace updraft::rt
