// The error every loader of a data file throws: it names the file, the line and the reason.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace updraft::rt {

// Text quoted into an error message, cut to a readable length: a damaged or hostile file may hold
// a "name" of megabytes, and the message must still fit on a line. Control bytes and bytes that
// are not UTF-8 are shown as \xNN, so binary garbage cannot upset the terminal it is printed on.
std::string in_quotes(std::string_view text);

class LoadError : public std::runtime_error {
 public:
  // Lines are counted in 64 bits: a file of more than 2^31 lines must not wrap to a negative one.
  LoadError(const std::string& file, std::int64_t line, const std::string& reason)
      : std::runtime_error(file + ":" + std::to_string(line) + ": " + reason),
        file_(file),
        line_(line) {}
  const std::string& file() const { return file_; }
  std::int64_t line() const { return line_; }

 private:
  std::string file_;
  std::int64_t line_;
};

}  // namespace updraft::rt
