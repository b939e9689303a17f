// Games share nothing: two in one process each draw the texts of their own asset folder and
// language, and each resolves the kinds its code names in its own registry.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/headless.h"
#include "bosses/boss_world.h"
#include "common/kind_ref.h"
#include "state/temp_dir.h"

namespace updraft {
namespace {

namespace fs = std::filesystem;

bool draws(const rt::World& w, const std::string& text) {
  for (const rt::TextCmd& t : w.draw_list().texts) {
    if (t.text == text) return true;
  }
  return false;
}

// An asset folder that is the game's own but for one English label.
void make_assets_with_rate_label(const testing::TempDir& dir, const std::string& rate) {
  for (const auto& entry : fs::directory_iterator(UPDRAFT_DEFAULT_ASSET_DIR)) {
    if (entry.path().filename() != "i18n") {
      fs::create_directory_symlink(entry.path(), dir.file(entry.path().filename().string()));
    }
  }
  std::string labels =
      testing::TempDir::read_file(std::string(UPDRAFT_DEFAULT_ASSET_DIR) + "/i18n/labels.tsv");
  labels.replace(labels.find("\tRate\t"), 6, "\t" + rate + "\t");
  fs::create_directory(dir.file("i18n"));
  dir.write("i18n/labels.tsv", labels);
}

TEST(TwoGames, EachDrawsTheTextsOfItsOwnAssetFolderAndLanguage) {
  testing::TempDir own;
  make_assets_with_rate_label(own, "Rate us");
  struct Case {
    std::string asset_dir;
    const char* locale;
    const char* rate;  // the rate button's label on the menu
  };
  // The game on another folder comes first, so a table shared by all would be its table.
  const Case cases[] = {
      {own.path(), "en", "Rate us"},
      {UPDRAFT_DEFAULT_ASSET_DIR, "en", "Rate"},
      {UPDRAFT_DEFAULT_ASSET_DIR, "es", "Valorar"},
  };
  std::vector<std::unique_ptr<HeadlessSession>> games;
  for (const Case& c : cases) {
    HeadlessConfig cfg;
    cfg.game.asset_dir = c.asset_dir;
    cfg.locale = c.locale;
    games.push_back(std::make_unique<HeadlessSession>(cfg));
  }
  for (int frame = 0; frame < 3; ++frame) {
    for (auto& g : games) g->step(g->input());
  }
  for (size_t i = 0; i < games.size(); ++i) {
    EXPECT_TRUE(draws(games[i]->world(), cases[i].rate))
        << cases[i].asset_dir << " " << cases[i].locale;
  }
}

TEST(TwoGames, EachResolvesNamedKindsInItsOwnRegistry) {
  HeadlessSession game(HeadlessConfig{});
  testing::BossWorld bosses(5);  // the boss kinds first, then stand-ins: other ids
  rt::World& a = game.world();
  rt::World& b = bosses.w();
  ASSERT_NE(a.kinds().find("obj_jugador"), b.kinds().find("obj_jugador"));
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(kinds::jugador.id(a), a.kinds().find("obj_jugador"));
    EXPECT_EQ(kinds::jugador.id(b), b.kinds().find("obj_jugador"));
    EXPECT_EQ(kinds::powerups.id(b), b.kinds().find("obj_PowerUps"));
    EXPECT_EQ(kinds::powerups.id(a), a.kinds().find("obj_PowerUps"));
  }
  EXPECT_EQ(kinds::rayo.find(b), rt::kNoKind);  // not registered there
  EXPECT_NE(kinds::rayo.find(a), rt::kNoKind);
}

}  // namespace
}  // namespace updraft
