// The sprite manifest: clear errors for every field that cannot be used, checked on the number as
// written, the pieces of frames cut to their pixels, and frames that must lie inside their atlas.
#include "runtime/sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/load_error.h"
#include "state/temp_dir.h"

namespace updraft::rt {
namespace {

// One manifest line with these fields replaced: index 1 frames, 2 width, 3 height, 11 atlas,
// 12 atlas x, 13 atlas y.
std::string line_with(std::initializer_list<std::pair<int, std::string>> fields) {
  // As it stands this is a valid line: two 8 x 8 frames side by side from the atlas corner. Each
  // case can then spoil one field and know that the error comes from it.
  std::string w[14] = {"spr_x", "2", "8", "8",   "4",         "4", "0",
                       "0",     "8", "8", "box", "atlas.png", "0", "0"};
  // The index goes straight into the array, so it must lie from 0 to 13.
  for (const auto& [i, v] : fields) w[i] = v;
  std::string out;
  // A space follows the last word too, so a line that loads also shows that trailing blanks are
  // accepted.
  for (const auto& word : w) out += word + " ";
  return out + "\n";
}

// The numbers 2147483648 and 4294967296 are 2^31 and 2^32, which do not fit a 32-bit int; the
// message must quote them as written, not a wrapped value. Reasons that give a field by number
// count from 1, so index 5 is field 6. An atlas x of 16380 is in range by itself, but two frames
// of 8 px end at 16396, past 16384.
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
    // A new registry for each case keeps anything an earlier load registered from affecting this
    // one.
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
  // Both frames end exactly on the limit: 16368 + 2 * 8 = 16384 across and 16376 + 8 = 16384 down.
  // One pixel more either way would be refused.
  dir.write("sprites.txt", line_with({{11, "sub/atlas.png"}, {12, "16368"}, {13, "16376"}}));
  SpriteRegistry sprites;
  sprites.load_manifest(dir.file("sprites.txt"));
  const SpriteInfo& s = sprites.info(sprites.require("spr_x"));
  EXPECT_EQ(s.frames, 2);
  EXPECT_EQ(s.atlas, "sub/atlas.png");
  EXPECT_EQ(s.atlas_x, 16368);
  EXPECT_EQ(s.atlas_y, 16376);
}

// A sprite of two 8 x 8 frames from atlas (100, 50), with these pieces after its 14 fields.
std::string cut_line(const std::string& pieces) {
  return "spr_x 2 8 8 4 4 0 0 8 8 box atlas.png 100 50 " + pieces + "\n";
}

// A piece is written as x,y,w,h,dx,dy. Its x and y count from the sprite's own atlas corner and
// are made absolute on loading, so 3,9 with the corner at 100, 50 reads back as 103, 59. The
// offsets dx and dy place the piece within the frame and stay as written.
TEST(SpriteManifest, ReadsThePiecesOfFramesCutToTheirPixels) {
  struct Case {
    std::string pieces;
    std::vector<FramePiece> read;  // in atlas pixels
  } cases[] = {
      {"0,0,8,8,0,0 10,0,8,8,0,0", {{100, 50, 8, 8, 0, 0}, {110, 50, 8, 8, 0, 0}}},
      {"3,9,2,5,6,3 0,0,1,1,7,7", {{103, 59, 2, 5, 6, 3}, {100, 50, 1, 1, 7, 7}}},
      // A frame that shows nothing has an empty piece, anywhere.
      {"0,0,0,0,0,0 4,4,4,4,4,4", {{100, 50, 0, 0, 0, 0}, {104, 54, 4, 4, 4, 4}}},
  };
  testing::TempDir dir;
  for (const auto& c : cases) {
    dir.write("sprites.txt", cut_line(c.pieces));
    SpriteRegistry sprites;
    sprites.load_manifest(dir.file("sprites.txt"));
    const SpriteInfo& s = sprites.info(sprites.require("spr_x"));
    // This has to stop the test on a mismatch, because the loop below indexes the expected pieces
    // by frame.
    ASSERT_EQ(s.pieces.size(), c.read.size()) << c.pieces;
    for (int f = 0; f < 2; ++f) {
      const FramePiece got = frame_piece(s, f), want = c.read[static_cast<size_t>(f)];
      // Comparing all six numbers as one vector makes a failure print the whole piece, not just
      // the first field that differs.
      EXPECT_EQ(std::vector<int>({got.x, got.y, got.w, got.h, got.dx, got.dy}),
                std::vector<int>({want.x, want.y, want.w, want.h, want.dx, want.dy}))
          << c.pieces << ", frame " << f;
    }
    // The frame itself keeps its size: the game's logic never sees the pieces.
    EXPECT_EQ(s.width, 8);
    EXPECT_EQ(s.height, 8);
  }
}

// Frames count from 0 in these messages. A piece must fit its frame, offset included: dx 1 with w
// 8 ends at 9, past 8, and an empty piece at dx 9 is refused as well. The atlas limit applies
// after the corner is added, so x 16280 gives 100 + 16280 + 8 = 16388, past 16384, though each
// number alone is in range.
TEST(SpriteManifest, RefusesPiecesItCannotUseWithTheRightReason) {
  struct Case {
    std::string pieces;
    const char* reason;
  } cases[] = {
      {"0,0,8,8,0,0",
       "expected 14 fields, then one piece for each of the 2 frames, found 1 pieces"},
      {"0,0,8,8,0,0 0,0,8,8,0,0 0,0,8,8,0,0",
       "expected 14 fields, then one piece for each of the 2 frames, found 3 pieces"},
      {"0,0,8,8,0,0 0,0,8,8,0", "the piece of frame 1 '0,0,8,8,0' is not x,y,w,h,dx,dy"},
      {"0,0,8,8,0,0,0 0,0,8,8,0,0", "the piece of frame 0 '0,0,8,8,0,0,0' is not x,y,w,h,dx,dy"},
      {"0,0,-1,8,0,0 0,0,8,8,0,0",
       "the piece of frame 0: w must be a whole number from 0 to 16384, not '-1'"},
      {"0,0,8,8,0,0 0,0,8,-2,0,0",
       "the piece of frame 1: h must be a whole number from 0 to 16384, not '-2'"},
      {"0,0,8,8,0,-1 0,0,8,8,0,0",
       "the piece of frame 0: dy must be a whole number from 0 to 16384, not '-1'"},
      {"0,0,8,8,0,0 1.5,0,8,8,0,0",
       "the piece of frame 1: x must be a whole number from 0 to 16384, not '1.5'"},
      {"0,0,8,8,0,0 0,4294967296,8,8,0,0",
       "the piece of frame 1: y must be a whole number from 0 to 16384, not '4294967296'"},
      {"0,0,8,8,0,0 0,,8,8,0,0",
       "the piece of frame 1: y must be a whole number from 0 to 16384, not ''"},
      {"0,0,8,8,0,0 0,0,4,4,x,0",
       "the piece of frame 1: dx must be a whole number from 0 to 16384, not 'x'"},
      // Outside the 8 x 8 frame, on each side a piece can leave it by.
      {"0,0,8,8,1,0 0,0,8,8,0,0",
       "the piece of frame 0 '0,0,8,8,1,0' reaches out of the 8 x 8 frame"},
      {"0,0,8,8,0,0 0,0,2,9,0,0",
       "the piece of frame 1 '0,0,2,9,0,0' reaches out of the 8 x 8 frame"},
      {"0,0,8,8,0,0 0,0,0,0,9,0",
       "the piece of frame 1 '0,0,0,0,9,0' reaches out of the 8 x 8 frame"},
      {"16280,0,8,8,0,0 0,0,8,8,0,0", "frames reach past 16384 px, the largest atlas"},
      {"0,0,8,8,0,0 0,16330,8,8,0,0", "frames reach past 16384 px, the largest atlas"},
  };
  testing::TempDir dir;
  for (const auto& c : cases) {
    dir.write("sprites.txt", cut_line(c.pieces));
    SpriteRegistry sprites;
    try {
      sprites.load_manifest(dir.file("sprites.txt"));
      ADD_FAILURE() << "loaded: " << c.pieces;
    } catch (const LoadError& e) {
      EXPECT_EQ(std::string(e.what()), dir.file("sprites.txt") + ":1: " + c.reason) << c.pieces;
    }
  }
}

// Without pieces the frames lie in one row, so three of 10 x 20 from corner 5, 7 need 5 + 3 * 10 =
// 35 by 7 + 20 = 27 pixels. That exact size passes and one pixel less on either side fails.
TEST(SpriteManifest, FramesMustLieInsideTheDecodedAtlas) {
  // The sprite is filled in by hand, so the check is tried without a manifest and can be given
  // values the loader refuses.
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
  // Cut to their pixels, each frame's piece must lie inside, wherever the pieces were packed.
  s.pieces = {{5, 7, 10, 20, 0, 0}, {40, 0, 2, 3, 1, 1}, {0, 0, 0, 0, 0, 0}};
  // The pieces are in atlas pixels and replace the row of frames in the check. The second ends at
  // x 40 + 2 = 42 and the first at y 7 + 20 = 27, so 42 x 27 is the smallest atlas that holds them
  // all; the empty third piece adds nothing.
  const Case cut[] = {{42, 27, true}, {41, 27, false}, {42, 26, false}};
  for (const auto& c : cut) {
    EXPECT_EQ(frames_inside_atlas(s, c.w, c.h), c.inside) << "cut, " << c.w << " x " << c.h;
  }
  // A large atlas does not excuse a piece that starts left of it: the lower edge is checked as
  // well as the far one.
  s.pieces[1].x = -1;
  EXPECT_FALSE(frames_inside_atlas(s, 100, 100));
}

}  // namespace
}  // namespace updraft::rt
