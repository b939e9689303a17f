// Asset names from data files stay inside their folder.
#include "runtime/asset_name.h"

#include <gtest/gtest.h>

namespace updraft::rt {
namespace {

// Two dots count only as a whole path part: "..a.png" passes, while "sub/.." is refused even
// though it leads back to the folder itself.
TEST(AssetNames, OnlyNamesInsideTheFolderAreJoined) {
  struct Case {
    const char* name;
    bool inside;
  } cases[] = {
      {"atlas_ui.png", true},
      {"fonts/ui-latin.ttf", true},
      {"..a.png", true},
      {"a..png", true},
      {"", false},
      {"..", false},
      {"../a.png", false},
      {"a/../../b.png", false},
      {"sub/..", false},
      {"/etc/passwd", false},
      {"a//b.png", false},
      {"./a.png", false},
      {"a/", false},
      {"..\\a.png", false},
      {"C:\\a.png", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(is_confined_name(c.name), c.inside) << c.name;
    // The join must give no path for exactly the names the check refuses.
    EXPECT_EQ(asset_path("assets/sprites", c.name).has_value(), c.inside) << c.name;
  }
  EXPECT_EQ(asset_path("assets/sprites", "a.png"), "assets/sprites/a.png");
  // The explicit length keeps the embedded NUL in the view; built from the literal alone, it would
  // end at "a".
  EXPECT_FALSE(is_confined_name(std::string_view("a\0b", 3)));
}

}  // namespace
}  // namespace updraft::rt
