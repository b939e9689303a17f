// The sprite manifest: clear errors for every field that cannot be used, checked on the number as
// written, and frames that must lie inside their atlas.
#include "runtime/sprite.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/load_error.h"
#include "state/temp_dir.h"

namespace updraft::rt {
namespace {

// One manifest line with these fields replaced: index 1 frames, 2 width, 3 height, 11 atlas,
// 12 atlas x, 13 atlas y.
std::string line_with(std::initializer_list<std::pair<int, std::string>> fields) {
  std::string w[14] = {"spr_x", "2", "8", "8",   "4",         "4", "0",
                       "0",     "8", "8", "box", "atlas.png", "0", "0"};
  for (const auto& [i, v] : fields) w[i] = v;
  std::string out;
  for (const auto& word : w) out += word + " ";
  return out + "\n";
}

TEST(SpriteManifest, RefusesEveryFieldItCannotUseWithTheRightReason) {
  struct Case {
    std::string line;
    const char* reason;
  } cases[] = {
      {line_with({{1, "2147483648"}}),
       "frames must be a whole number from 1 to 16384, not "
       "'2147483648'"},
      {line_with({{2, "4294967296"}}),
       "width must be a whole number from 1 to 16384, not "
       "'4294967296'"},
      {line_with({{3, "1e300"}}), "height must be a whole number from 1 to 16384, not '1e300'"},
      {line_with({{5, "1e300"}}), "field 6 '1e300' is beyond +-16384"},
      {line_with({{1, "0"}}), "frames must be a whole number from 1 to 16384, not '0'"},
      {line_with({{2, "2.5"}}), "width must be a whole number from 1 to 16384, not '2.5'"},
      {line_with({{12, "2147483648"}}),
       "atlas x must be a whole number from 0 to 16384, not "
       "'2147483648'"},
      {line_with({{13, "-1"}}), "atlas y must be a whole number from 0 to 16384, not '-1'"},
      {line_with({{12, "16380"}}), "frames reach past 16384 px, the largest atlas"},
      {line_with({{13, "16380"}}), "frames reach past 16384 px, the largest atlas"},
      {line_with({{11, "../../etc/passwd"}}),
       "atlas '../../etc/passwd' must name a file inside the manifest's folder"},
      {line_with({{11, "/etc/passwd"}}),
       "atlas '/etc/passwd' must name a file inside the manifest's folder"},
  };
  testing::TempDir dir;
  for (const auto& c : cases) {
    dir.write("sprites.txt", "# a comment\n" + c.line);
    SpriteRegistry sprites;
    try {
      sprites.load_manifest(dir.file("sprites.txt"));
      ADD_FAILURE() << "loaded: " << c.line;
    } catch (const LoadError& e) {
      EXPECT_EQ(std::string(e.what()), dir.file("sprites.txt") + ":2: " + c.reason) << c.line;
    }
  }
}

TEST(SpriteManifest, ReadsAGoodLine) {
  testing::TempDir dir;
  dir.write("sprites.txt", line_with({{11, "sub/atlas.png"}, {12, "16368"}, {13, "16376"}}));
  SpriteRegistry sprites;
  sprites.load_manifest(dir.file("sprites.txt"));
  const SpriteInfo& s = sprites.info(sprites.require("spr_x"));
  EXPECT_EQ(s.frames, 2);
  EXPECT_EQ(s.atlas, "sub/atlas.png");
  EXPECT_EQ(s.atlas_x, 16368);
  EXPECT_EQ(s.atlas_y, 16376);
}

TEST(SpriteManifest, FramesMustLieInsideTheDecodedAtlas) {
  SpriteInfo s;
  s.frames = 3;
  s.width = 10;
  s.height = 20;
  s.atlas_x = 5;
  s.atlas_y = 7;
  struct Case {
    int w, h;
    bool inside;
  } cases[] = {{35, 27, true}, {34, 27, false}, {35, 26, false}, {0, 0, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(frames_inside_atlas(s, c.w, c.h), c.inside) << c.w << " x " << c.h;
  }
}

}  // namespace
}  // namespace updraft::rt
