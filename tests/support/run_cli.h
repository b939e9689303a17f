// Runs the game's own executable headless with these arguments, for tests that check the game
// exactly as the command line drives it: run_cli gives what it printed, run_cli_report the JSON
// report parsed.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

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

// A run that prints no valid report fails the calling test, showing what it printed, and gives
// null. Keep the report non-const: report["missing"] then reads as null and fails the check,
// where on a const report it would be undefined behaviour.
inline nlohmann::json run_cli_report(const std::string& args) {
  const std::string out = run_cli(args);
  nlohmann::json report = nlohmann::json::parse(out, nullptr, /*allow_exceptions=*/false);
  if (report.is_discarded() || !report.is_object()) {
    ADD_FAILURE() << "updraft --headless " << args << " printed no JSON report:\n" << out;
    return nullptr;
  }
  return report;
}

// The scenes the run opened, in order.
inline std::vector<std::string> scenes_opened(const nlohmann::json& report) {
  std::vector<std::string> scenes;
  if (!report.contains("scene_changes")) return scenes;
  for (const auto& change : report["scene_changes"]) scenes.push_back(change.value("scene", ""));
  return scenes;
}

}  // namespace updraft::testing
