// The shared text pages: a picture is set inside a ring of its own edge pixels, the pages are
// emptied when full no more than once in kResetFrames frames, and a text whose lines went with
// an emptying is drawn the same afterwards.
#include "runtime/sdl/text_pages.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/offscreen.h"
#include "runtime/sdl/font_set.h"
#include "runtime/sdl/letterbox.h"
#include "runtime/sdl/sdl_handles.h"
#include "runtime/sdl/text_cache.h"

namespace updraft::sdl {
namespace {

// The page's pixels in `r` as 0xAARRGGBB, copied whole onto the canvas, which is a page's size.
std::vector<uint32_t> read(const Canvas& canvas, SDL_Texture* page, const SDL_Rect& r) {
  SDL_SetTextureBlendMode(page, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(canvas.renderer(), page, nullptr, nullptr);
  SDL_RenderPresent(canvas.renderer());
  SDL_SetTextureBlendMode(page, SDL_BLENDMODE_BLEND);
  const SDL_Surface* s = canvas.surface();
  std::vector<uint32_t> out;
  for (int y = r.y; y < r.y + r.h; ++y) {
    for (int x = r.x; x < r.x + r.w; ++x) {
      Uint32 v = 0;
      SDL_memcpy(&v, static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4, 4);
      Uint8 cr, cg, cb, ca;
      SDL_GetRGBA(v, s->format, &cr, &cg, &cb, &ca);
      out.push_back(static_cast<uint32_t>(ca) << 24 | cr << 16 | cg << 8 | cb);
    }
  }
  return out;
}

// A w x h picture, every pixel different.
SurfacePtr picture(int w, int h) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const SDL_Rect px{x, y, 1, 1};
      SDL_FillRect(s.get(), &px,
                   SDL_MapRGBA(s->format, static_cast<Uint8>(50 * x + 10),
                               static_cast<Uint8>(60 * y + 5), 77, static_cast<Uint8>(255 - x)));
    }
  }
  return s;
}

TEST(TextPages, APictureSitsInARingOfItsOwnEdgePixels) {
  Canvas canvas(TextPages::kSide, TextPages::kSide);
  TextPages pages(canvas.renderer());
  pages.add(*picture(5, 5));  // a neighbour before it, so that its ring meets another's
  const SurfacePtr p = picture(3, 2);
  const auto at = pages.add(*p);
  ASSERT_TRUE(at);
  ASSERT_EQ(at->src.w, 3);
  ASSERT_EQ(at->src.h, 2);
  const auto got = read(canvas, at->texture, {at->src.x - 1, at->src.y - 1, 5, 4});
  const auto own = read(canvas, at->texture, at->src);
  // Columns 0,0,1,2,2 and rows 0,0,1,1 of the picture.
  const int cols[] = {0, 0, 1, 2, 2}, rows[] = {0, 0, 1, 1};
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 5; ++x) {
      EXPECT_EQ(got[static_cast<size_t>(y * 5 + x)],
                own[static_cast<size_t>(rows[y] * 3 + cols[x])])
          << x << "," << y;
    }
  }
  const auto white = pages.white();
  ASSERT_TRUE(white);
  for (const uint32_t v :
       read(canvas, white->texture, {white->src.x - 1, white->src.y - 1, 3, 3})) {
    EXPECT_EQ(v, 0xffffffffu);
  }
}

TEST(TextPages, FullPagesAreEmptiedAtMostOnceInResetFrames) {
  Canvas canvas(TextPages::kSide, TextPages::kSide);
  TextPages pages(canvas.renderer());
  const SurfacePtr block = picture(100, 100);  // 102 x 102 with its ring: 25 to a page
  const int fit = TextPages::kPages * 25;
  for (int i = 0; i < fit; ++i) ASSERT_TRUE(pages.add(*block)) << i;
  EXPECT_EQ(pages.generation(), 0u);
  EXPECT_TRUE(pages.add(*block)) << "the first time full, emptied at once";
  EXPECT_EQ(pages.generation(), 1u);
  for (int i = 1; i < fit; ++i) ASSERT_TRUE(pages.add(*block)) << i;
  for (uint64_t f = 1; f < TextPages::kResetFrames; ++f) pages.next_frame();
  EXPECT_FALSE(pages.add(*block)) << "emptied too lately";
  EXPECT_EQ(pages.generation(), 1u);
  pages.next_frame();
  EXPECT_TRUE(pages.add(*block));
  EXPECT_EQ(pages.generation(), 2u);
  EXPECT_FALSE(pages.add(*picture(TextPages::kSide - 1, 4))) << "wider than a page with its ring";
}

// A label drawn, then the pages filled until emptied and filled over its old place: asked for
// again it is rebuilt on the new pages and shows the same pixels.
TEST(TextPages, ATextWhoseLinesWereEmptiedIsRebuilt) {
  MediaLibraries media;
  FontSet fonts{std::string(UPDRAFT_DEFAULT_ASSET_DIR) + "/fonts"};
  Canvas canvas(TextPages::kSide, TextPages::kSide);
  TextCache cache(canvas.renderer(), fonts);
  const auto pixels = [&](const TextBlock& b) {
    const TextLine& l = b.lines.at(0);
    EXPECT_FALSE(l.own);
    return read(canvas, l.texture, l.src);
  };
  const auto before = pixels(cache.get(rt::FontId::font_20, "Level 129", -1, -1, 1));
  const SurfacePtr block = picture(100, 100);
  while (cache.pages().generation() == 0) ASSERT_TRUE(cache.pages().add(*block));
  for (int i = 0; i < 30; ++i) cache.pages().add(*block);
  EXPECT_EQ(pixels(cache.get(rt::FontId::font_20, "Level 129", -1, -1, 1)), before);
}

}  // namespace
}  // namespace updraft::sdl
