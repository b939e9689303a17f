// The error every loader of a data file throws: it names the file, the line and the reason.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace updraft::rt {

// Text quoted into an error message, cut to a readable length: a damaged or hostile file may hold
// a "name" of megabytes, and the message must still fit on a line.
// Built by appending: GCC 12 at -O3 warns (-Wrestrict) on "'" + std::string(...) chains.
inline std::string in_quotes(std::string_view text) {
  constexpr std::size_t kMaxQuoted = 64;
  std::string quoted = "'";
  quoted.append(text.substr(0, kMaxQuoted));
  if (text.size() <= kMaxQuoted) return quoted.append("'");
  return quoted.append("...' (").append(std::to_string(text.size())).append(" bytes)");
}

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
