// Background tiles judged from their atlas's decoded alpha: a tile's opaque flag and its
// visible parts must be what the GPU's own copy of it shows, turned or not, for every frame,
// without anything outside the frame counting; a tile that is its whole atlas, unturned, is the
// atlas itself.
#include "runtime/sdl/background_tiles.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "desktop/offscreen.h"
#include "runtime/sdl/atlas_cache.h"

namespace updraft::sdl {
namespace {

bool same_parts(const std::vector<SDL_Rect>& a, const std::vector<SDL_Rect>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (!SDL_RectEquals(&a[i], &b[i])) return false;
  }
  return true;
}

std::string describe(const std::vector<SDL_Rect>& parts) {
  std::string s;
  for (const SDL_Rect& r : parts) {
    s += "(" + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
         std::to_string(r.h) + ") ";
  }
  return s;
}

// A clear 200 x 96 atlas. Sprite "strip" has two 80 x 48 frames from (16, 8): the first clear
// but for a faint pixel near its top right corner and a blob low on its left, the second opaque.
// Sprite "veil" is one opaque 48 x 32 frame at (16, 56) with a pixel of alpha 254. Seen pixels
// lie just outside each frame too, which must not count.
SDL_Surface* make_atlas() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 200, 96, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
  auto fill = [&](int x, int y, int w, int h, Uint8 a) {
    const SDL_Rect r{x, y, w, h};
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, 200, 100, 50, a));
  };
  fill(16 + 75, 8 + 3, 1, 1, 1);     // frame 0, top right
  fill(16 + 2, 8 + 36, 10, 9, 180);  // frame 0, low left
  fill(96, 8, 80, 48, 255);          // frame 1
  fill(16, 56, 48, 32, 255);         // veil
  fill(16 + 47, 56 + 31, 1, 1, 254);
  fill(15, 8, 1, 48, 255);  // left of the strip
  fill(16, 7, 80, 1, 255);  // above it
  fill(64, 56, 1, 32, 9);   // right of the veil
  return s;
}

rt::SpriteInfo sprite(const char* name, int frames, int w, int h, int x, int y) {
  rt::SpriteInfo info;
  info.name = name;
  info.frames = frames;
  info.width = w;
  info.height = h;
  info.atlas = "atlas.png";
  info.atlas_x = x;
  info.atlas_y = y;
  return info;
}

TEST(BackgroundTiles, AlphaFromTheDecodedAtlasJudgesTilesAsTheirPixelsReadBack) {
  MediaLibraries media;
  Canvas canvas(8, 8);
  SDL_Surface* surface = make_atlas();
  const std::optional<AtlasAlpha> alpha = AtlasAlpha::of(surface);
  ASSERT_TRUE(alpha.has_value());
  EXPECT_FALSE(alpha->opaque);
  SDL_Texture* atlas = SDL_CreateTextureFromSurface(canvas.renderer(), surface);
  SDL_FreeSurface(surface);
  ASSERT_NE(atlas, nullptr);

  const rt::SpriteInfo strip = sprite("strip", 2, 80, 48, 16, 8);
  const rt::SpriteInfo veil = sprite("veil", 1, 48, 32, 16, 56);
  struct Case {
    const rt::SpriteInfo* info;
    int frame;
    bool turned;
    bool opaque;
    size_t parts;  // how many the tile is cut into
  } cases[] = {
      // Unturned, the strip's first frame shows in its top right and bottom left squares; turned
      // a quarter counterclockwise, the top right comes to the top left, the bottom left to the
      // bottom right.
      {&strip, 0, false, false, 2}, {&strip, 0, true, false, 2},
      {&strip, 1, false, true, 1},  {&strip, 1, true, true, 1},
      {&veil, 0, false, false, 1},  {&veil, 0, true, false, 2},  // 32 wide: one square a row
  };
  for (const Case& c : cases) {
    const std::string what =
        c.info->name + " frame " + std::to_string(c.frame) + (c.turned ? " turned" : "");
    BackgroundTiles judged(canvas.renderer()), read_back(canvas.renderer());
    const BackgroundTile* a = judged.get(1, c.frame, *c.info, atlas, c.turned, &*alpha);
    const BackgroundTile* b = read_back.get(1, c.frame, *c.info, atlas, c.turned, nullptr);
    ASSERT_TRUE(a && b) << what;
    EXPECT_EQ(a->opaque, c.opaque) << what;
    EXPECT_EQ(a->opaque, b->opaque) << what;
    EXPECT_EQ(a->parts.size(), c.parts) << what << ": " << describe(a->parts);
    EXPECT_TRUE(same_parts(a->parts, b->parts))
        << what << ": judged " << describe(a->parts) << "read back " << describe(b->parts);
    EXPECT_EQ(a->w, c.turned ? c.info->height : c.info->width) << what;
  }
  // The first frame turned: its faint pixel, at (75, 3), comes to (3, 4) of the 48 x 80 tile.
  BackgroundTiles tiles(canvas.renderer());
  const BackgroundTile* t = tiles.get(1, 0, strip, atlas, true, &*alpha);
  ASSERT_TRUE(t && !t->parts.empty());
  EXPECT_EQ(t->parts.front().x, 0);
  EXPECT_EQ(t->parts.front().y, 0);
  SDL_DestroyTexture(atlas);
}

TEST(BackgroundTiles, AWholeAtlasUnturnedIsTheAtlasItself) {
  MediaLibraries media;
  Canvas canvas(8, 8);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, 0));
  const SDL_Rect cloud{40, 40, 8, 8};
  SDL_FillRect(surface, &cloud, SDL_MapRGBA(surface->format, 255, 255, 255, 128));
  const std::optional<AtlasAlpha> alpha = AtlasAlpha::of(surface);
  SDL_Texture* atlas = SDL_CreateTextureFromSurface(canvas.renderer(), surface);
  SDL_FreeSurface(surface);
  ASSERT_TRUE(alpha && atlas);
  const rt::SpriteInfo sky = sprite("sky", 1, 64, 64, 0, 0);
  for (const bool turned : {false, true}) {
    BackgroundTiles tiles(canvas.renderer());
    const BackgroundTile* t = tiles.get(1, 0, sky, atlas, turned, &*alpha);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->in_atlas, !turned);
    EXPECT_EQ(t->texture == atlas, !turned);
    EXPECT_FALSE(t->opaque);
    ASSERT_EQ(t->parts.size(), 1u);
    // Unturned the cloud lies in the bottom right square; turned, in the top right.
    EXPECT_EQ(t->parts[0].x, 32) << turned;
    EXPECT_EQ(t->parts[0].y, turned ? 0 : 32) << turned;
  }
  SDL_DestroyTexture(atlas);
}

TEST(BackgroundTiles, AlphaOfAnAtlasIsKnownByItsFormat) {
  struct Case {
    const char* what;
    Uint32 format;
    bool known, opaque;
  } cases[] = {
      {"rgba", SDL_PIXELFORMAT_RGBA32, true, true},
      {"argb", SDL_PIXELFORMAT_ARGB8888, true, true},
      {"rgb", SDL_PIXELFORMAT_RGB24, true, true},
      {"palette", SDL_PIXELFORMAT_INDEX8, false, false},
  };
  for (const Case& c : cases) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, c.format);
    ASSERT_NE(s, nullptr) << c.what;
    if (!s->format->palette) SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 1, 2, 3, 255));
    const std::optional<AtlasAlpha> a = AtlasAlpha::of(s);
    EXPECT_EQ(a.has_value(), c.known) << c.what;
    if (a) {
      EXPECT_EQ(a->opaque, c.opaque) << c.what;
    }
    if (s->format->Amask) {
      // One pixel of alpha 254 in the middle of a 4 x 4 is found, and only there.
      const SDL_Rect p{2, 1, 1, 1};
      SDL_FillRect(s, &p, SDL_MapRGBA(s->format, 1, 2, 3, 254));
      const std::optional<AtlasAlpha> b = AtlasAlpha::of(s);
      ASSERT_TRUE(b) << c.what;
      EXPECT_FALSE(b->opaque) << c.what;
      EXPECT_FALSE(b->all_solid(0, 0, 4, 4)) << c.what;
      EXPECT_FALSE(b->all_solid(2, 1, 1, 1)) << c.what;
      EXPECT_TRUE(b->all_solid(0, 0, 2, 4)) << c.what;
      EXPECT_TRUE(b->all_solid(3, 0, 1, 4)) << c.what;
      EXPECT_TRUE(b->any_seen(2, 1, 1, 1)) << c.what;
    }
    SDL_FreeSurface(s);
  }
}

}  // namespace
}  // namespace updraft::sdl
