// Named paths: a list of points followed at a speed in px per frame, relative to where the
// follower stood when it started. At the end a follower goes on from the end point: a closed path
// repeats in place, an open one repeats shifted by its end-minus-start offset.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace updraft::rt {

using PathId = int32_t;

struct PathPoint {
  double x = 0, y = 0;
};

struct Path {
  std::string name;
  std::vector<PathPoint> points;
  bool closed = false;
  double length = 0;               // whole lap, including the closing segment of a closed path
  std::vector<double> cumulative;  // distance along the lap at each point

  void measure();
  // Point at distance s along one lap (0 <= s <= length) and the heading of that stretch.
  PathPoint at(double s, double* heading) const;
  // Offset from one lap's start to the next (zero for a closed path).
  PathPoint lap_shift() const;
};

class PathRegistry {
 public:
  // A path file: "closed 0|1" once, then one "point x y" per line, coordinates within
  // +-kMaxLayoutNumber. Throws LoadError (file, line, reason) on bad input.
  PathId load_file(const std::string& name, const std::string& file);
  // Registers every *.path file of a folder under its file name without the extension.
  void load_folder(const std::string& folder);
  PathId add(Path path);

  PathId find(const std::string& name) const;  // -1 when unknown
  const Path& path(PathId id) const { return paths_[static_cast<size_t>(id)]; }
  size_t size() const { return paths_.size(); }

 private:
  std::vector<Path> paths_;
  std::unordered_map<std::string, PathId> by_name_;
};

}  // namespace updraft::rt
