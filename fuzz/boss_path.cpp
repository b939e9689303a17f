// Boss paths: any text either fails with a LoadError or gives a path a follower can walk from
// end to end and beyond, as a boss does lap after lap.
#include <cmath>

#include "fuzz/support.h"
#include "runtime/load_error.h"
#include "runtime/path.h"

using updraft::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string file =
      updraft::fuzz::scratch_file("fuzz.path", updraft::fuzz::text_of(data, size));
  updraft::rt::PathRegistry paths;
  updraft::rt::PathId id;
  try {
    id = paths.load_file("path_fuzz", file);
  } catch (const updraft::rt::LoadError&) {
    return 0;
  }
  const updraft::rt::Path& path = paths.path(id);
  require(path.points.size() >= 2, "a loaded path has two points or more");
  for (int step = 0; step <= 8; ++step) {
    double heading = 0;
    path.at(path.length * step / 8, &heading);
  }
  path.lap_shift();
  return 0;
}
