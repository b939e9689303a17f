/*
 * Builds the candidate paths in one function and probes them in that order in the other, taking
 * the first that holds the configuration file. The same list feeds the error text, so the message
 * names exactly the folders that were tried.
 */
#include "app/asset_folder.h"

#include <stdexcept>

#include "runtime/program_folder.h"
#include "state/config.h"

namespace updraft {

namespace fs = std::filesystem;

std::vector<fs::path> asset_folder_candidates(const fs::path& program_folder) {
  return {program_folder / UPDRAFT_INSTALLED_ASSETS, program_folder / "assets"};
}

std::string find_asset_folder(const fs::path& program_folder) {
  const auto candidates = asset_folder_candidates(program_folder);
  // Any folder may be called assets; the game's own holds its configuration.
  if (auto found = rt::first_folder_holding(candidates, kConfigFile)) return found->string();
  throw std::runtime_error("no asset folder found (looked for " + std::string(kConfigFile) +
                           " in " + rt::folder_list(candidates) + "); give one with --assets DIR");
}

}  // namespace updraft
