// Where a game that was not given --assets finds its asset folder, from the folder its
// executable lies in: the installed data folder first (PREFIX/games/updraft reads
// PREFIX/share/games/updraft), then an assets folder beside the executable (a copied folder, or
// the build folder, where CMake links assets to the source tree's).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace updraft {

// The folders tried, in order.
std::vector<std::filesystem::path> asset_folder_candidates(
    const std::filesystem::path& program_folder);

// The first candidate that holds the game's configuration. Throws std::runtime_error naming
// every folder tried when none does.
std::string find_asset_folder(const std::filesystem::path& program_folder);

}  // namespace updraft
