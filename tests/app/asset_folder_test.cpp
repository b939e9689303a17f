// A game run from wherever it was copied or installed finds its own assets, and says where it
// looked when it cannot.
#include "app/asset_folder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "screens/menu.h"
#include "state/config.h"
#include "state/temp_dir.h"

namespace updraft {
namespace {

namespace fs = std::filesystem;

// An asset folder as the search sees one: only its configuration file.
void plant_assets(const fs::path& folder) {
  fs::create_directories(folder / fs::path(kConfigFile).parent_path());
  std::ofstream(folder / kConfigFile) << "";
}

TEST(AssetFolder, IsFoundFromTheProgramsFolderInstalledOrCopied) {
  const fs::path program = fs::path("prefix") / UPDRAFT_INSTALL_BINDIR;
  const fs::path installed = fs::path("prefix") / UPDRAFT_INSTALL_DATADIR;
  const fs::path beside = program / "assets";
  struct Case {
    const char* name;
    std::vector<fs::path> asset_folders;  // planted under the temporary root
    fs::path found;                       // empty: none is found
  };
  const Case cases[] = {
      {"installed", {installed}, installed},
      {"copied beside the program", {beside}, beside},
      {"installed wins over a stray copy", {installed, beside}, installed},
      {"a folder of another program's art", {}, {}},
  };
  for (const Case& c : cases) {
    testing::TempDir tmp;
    const fs::path root = tmp.path();
    fs::create_directories(root / program);
    fs::create_directories(root / beside);  // an assets folder with none of the game's files
    for (const fs::path& folder : c.asset_folders) plant_assets(root / folder);
    if (c.found.empty()) {
      EXPECT_THROW(find_asset_folder(root / program), std::runtime_error) << c.name;
    } else {
      EXPECT_EQ(fs::path(find_asset_folder(root / program)), (root / c.found).lexically_normal())
          << c.name;
    }
  }
}

TEST(AssetFolder, ABuildFoldersLinkToTheSourceAssetsIsFollowed) {
  testing::TempDir tmp;
  const fs::path root = tmp.path();
  plant_assets(root / "source" / "assets");
  fs::create_directories(root / "source" / "build");
  fs::create_directory_symlink("../assets", root / "source" / "build" / "assets");
  fs::rename(root / "source", root / "moved");  // the link is relative, so it moves along
  EXPECT_EQ(fs::path(find_asset_folder(root / "moved" / "build")),
            root / "moved" / "build" / "assets");
}

TEST(AssetFolder, NotFindingOneNamesEveryPlaceLookedAt) {
  testing::TempDir tmp;
  const fs::path program = fs::path(tmp.path()) / "games";
  try {
    find_asset_folder(program);
    FAIL() << "found an asset folder in an empty tree";
  } catch (const std::runtime_error& e) {
    const std::string message = e.what();
    for (const fs::path& place : asset_folder_candidates(program)) {
      EXPECT_NE(message.find("'" + place.lexically_normal().string() + "'"), std::string::npos)
          << message;
    }
    EXPECT_NE(message.find("--assets"), std::string::npos) << message;
  }
}

std::string run_game(const std::string& args) {
  const std::string cmd = std::string(UPDRAFT_BINARY) + " " + args + "; echo \"exit $?\"";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
  std::string out;
  std::array<char, 256> buf;
  while (size_t n = fread(buf.data(), 1, buf.size(), pipe.get())) out.append(buf.data(), n);
  return out;
}

TEST(ProgramVersion, IsTheOneTheMenuShowsAndNeedsNoAssets) {
  // kVersionText is "v" and the version.
  const std::string version = std::string(kVersionText).substr(1);
  EXPECT_EQ(run_game("--version"), "updraft " + version + "\nexit 0\n");
  EXPECT_EQ(run_game("--version --assets /nonexistent"), "updraft " + version + "\nexit 0\n");
}

}  // namespace
}  // namespace updraft
