// A fresh folder under the test temp directory, removed with everything in it at the end.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace updraft::testing {

// Owns its folder, so it cannot be copied: the first copy destroyed would delete the folder under
// the other.
class TempDir {
 public:
  TempDir() {
    // The leading :: is needed because this class hides the gtest function of the same name.
    // mkdtemp replaces the six X's in place, so it needs this writable string.
    std::string tmpl = ::testing::TempDir() + "updraft-XXXXXX";
    if (::mkdtemp(tmpl.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    path_ = tmpl;
  }
  ~TempDir() {
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

  void write(const std::string& name, const std::string& bytes) const {
    // Replaces any earlier content; the temporary stream closes at the end of the statement, so
    // the bytes can be read on return.
    std::ofstream(file(name), std::ios::binary) << bytes;
  }
  std::string read(const std::string& name) const { return read_file(file(name)); }
  // A missing file reads as an empty string; exists() tells the two apart.
  static std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(file(name)); }
  // The names in the folder that begin with `prefix`.
  std::vector<std::string> names_starting(const std::string& prefix) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      std::string name = entry.path().filename().string();
      // Searching backwards from position 0 can match only at the start.
      if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    return names;
  }

 private:
  std::string path_;
};

}  // namespace updraft::testing
