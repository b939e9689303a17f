// Reading a data file whole, from a regular file only and only up to a limit. A name that leads
// to a device (/dev/zero), a pipe with no writer or a file of gigabytes would otherwise read until
// memory runs out, or block start-up for good.
#pragma once

#include <cstddef>
#include <string>

namespace updraft::rt {

// The largest text data file read (config, labels, manifests, layouts, paths, input scripts).
// The largest committed one is some 30 kB; an hour of recorded touches stays well within it.
inline constexpr std::size_t kMaxTextFileBytes = std::size_t{16} << 20;

// All of `path`. Throws LoadError (line 0) when it cannot be opened, is a directory, a device or
// anything else but a regular file, or holds more than `max_bytes`.
std::string read_regular_file(const std::string& path, std::size_t max_bytes);

}  // namespace updraft::rt
