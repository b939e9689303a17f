// Runs the game's own executable headless with these arguments and returns its JSON report, for
// tests that check the game exactly as the command line drives it.
#pragma once

#include <array>
#include <cstdio>
#include <memory>
#include <string>

namespace updraft::testing {

inline std::string run_cli(const std::string& args) {
  const std::string cmd = std::string(UPDRAFT_BINARY) + " --headless " + args;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
  if (!pipe) return "";
  std::string out;
  std::array<char, 4096> buf;
  while (size_t n = fread(buf.data(), 1, buf.size(), pipe.get())) out.append(buf.data(), n);
  return out;
}

}  // namespace updraft::testing
