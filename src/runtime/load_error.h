// The error every loader of a data file throws: it names the file, the line and the reason.
#pragma once

#include <stdexcept>
#include <string>

namespace updraft::rt {

class LoadError : public std::runtime_error {
 public:
  LoadError(const std::string& file, int line, const std::string& reason)
      : std::runtime_error(file + ":" + std::to_string(line) + ": " + reason),
        file_(file),
        line_(line) {}
  const std::string& file() const { return file_; }
  int line() const { return line_; }

 private:
  std::string file_;
  int line_;
};

}  // namespace updraft::rt
