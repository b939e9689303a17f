// Copies of the shared sprite: room is found one pixel clear of every sprite of an atlas, the
// copy holds the sprite and the ring round it exactly, a fresh texture of an atlas gets its copy
// again, an atlas with no room (a backdrop that is its whole atlas) is left alone, and a frame
// drawn with copies looks the same as one drawn without.
#include "runtime/sdl/sprite_copies.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "desktop/offscreen.h"
#include "runtime/sdl/renderer.h"
#include "runtime/sdl/sdl_handles.h"

namespace updraft::sdl {
namespace {

struct TextureDeleter {
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

TEST(FreeSpot, IsOnePixelClearOfEverySpriteAndInsideTheAtlas) {
  struct Case {
    const char* what;
    int width, height, w, h;
    std::vector<SDL_Rect> used;
    bool found;
    SDL_Point at;
  } cases[] = {
      {"empty atlas", 16, 16, 4, 4, {}, true, {0, 0}},
      {"block larger than the atlas", 4, 4, 5, 1, {}, false, {}},
      {"beside a sprite at the corner", 16, 8, 4, 4, {{0, 0, 6, 6}}, true, {7, 0}},
      {"a gap one pixel too narrow", 10, 6, 4, 4, {{0, 0, 6, 6}}, false, {}},
      {"below when the right is taken", 8, 16, 4, 4, {{0, 0, 6, 6}}, true, {0, 7}},
      {"between two sprites", 20, 4, 4, 4, {{0, 0, 3, 4}, {10, 0, 10, 4}}, true, {4, 0}},
      {"too narrow between two", 20, 4, 4, 4, {{0, 0, 3, 4}, {8, 0, 12, 4}}, false, {}},
      {"the whole atlas one image", 64, 64, 4, 4, {{0, 0, 64, 64}}, false, {}},
  };
  for (const Case& c : cases) {
    const auto spot = free_spot(c.width, c.height, c.w, c.h, c.used);
    ASSERT_EQ(spot.has_value(), c.found) << c.what;
    if (spot) {
      EXPECT_EQ(spot->x, c.at.x) << c.what;
      EXPECT_EQ(spot->y, c.at.y) << c.what;
    }
  }
}

// Two atlases: "home" 16 x 8, whose 4 x 4 coin at (2, 2) and the ring round it are every pixel
// a colour of its own, and "rocks" 24 x 12, with a grey 6 x 6 rock at (0, 0) and all else clear.
class SpriteCopiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = (std::filesystem::temp_directory_path() /
           ("updraft_copies_" + std::to_string(SDL_GetTicks64()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name()))
              .string();
    std::filesystem::create_directories(dir);
    home.reset(SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(home.get(), nullptr, 0);
    for (int y = 1; y < 7; ++y) {
      for (int x = 1; x < 7; ++x) {
        const SDL_Rect px{x, y, 1, 1};
        const bool ring = x == 1 || y == 1 || x == 6 || y == 6;
        SDL_FillRect(home.get(), &px,
                     SDL_MapRGBA(home->format, static_cast<Uint8>(40 * x),
                                 static_cast<Uint8>(40 * y), ring ? 9 : 200, ring ? 3 : 255));
      }
    }
    rocks.reset(SDL_CreateRGBSurfaceWithFormat(0, 24, 12, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(rocks.get(), nullptr, 0);
    const SDL_Rect rock{0, 0, 6, 6};
    SDL_FillRect(rocks.get(), &rock, SDL_MapRGBA(rocks->format, 128, 128, 128, 255));
    ASSERT_EQ(IMG_SavePNG(home.get(), (dir + "/home.png").c_str()), 0);
    ASSERT_EQ(IMG_SavePNG(rocks.get(), (dir + "/rocks.png").c_str()), 0);
    coin = sprites.add(
        {"coin", 1, 4, 4, 2, 2, 0, 0, 4, 4, rt::ShapeKind::Disc, dir + "/home.png", 2, 2});
    rock_id = sprites.add(
        {"rock", 1, 6, 6, 3, 3, 0, 0, 6, 6, rt::ShapeKind::Box, dir + "/rocks.png", 0, 0});
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // A blank texture of the rocks atlas's size, as a fresh upload of it would be before its
  // pixels; and its pixels read back through a software canvas.
  TexturePtr blank() const {
    TexturePtr t(SDL_CreateTexture(canvas.renderer(), SDL_PIXELFORMAT_RGBA32,
                                   SDL_TEXTUREACCESS_STATIC, rocks->w, rocks->h));
    SDL_UpdateTexture(t.get(), nullptr, rocks->pixels, rocks->pitch);
    return t;
  }
  std::vector<uint32_t> pixels(SDL_Texture* t, const SDL_Rect& r) const {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_Rect whole{0, 0, 0, 0};
    SDL_QueryTexture(t, nullptr, nullptr, &whole.w, &whole.h);
    SDL_RenderCopy(canvas.renderer(), t, nullptr, &whole);
    SDL_RenderPresent(canvas.renderer());
    std::vector<uint32_t> out;
    SDL_Surface* s = canvas.surface();
    for (int y = r.y; y < r.y + r.h; ++y) {
      for (int x = r.x; x < r.x + r.w; ++x) {
        uint32_t v = 0;
        SDL_memcpy(&v, static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4, 4);
        Uint8 cr, cg, cb, ca;
        SDL_GetRGBA(v, s->format, &cr, &cg, &cb, &ca);
        out.push_back(static_cast<uint32_t>(cr) << 24 | cg << 16 | cb << 8 | ca);
      }
    }
    return out;
  }
  std::vector<uint32_t> surface_pixels(SDL_Surface* s, const SDL_Rect& r) const {
    TexturePtr t(SDL_CreateTextureFromSurface(canvas.renderer(), s));
    return pixels(t.get(), r);
  }

  std::string dir;
  SurfacePtr home, rocks;
  rt::SpriteRegistry sprites;
  rt::SpriteId coin = rt::kNoSprite, rock_id = rt::kNoSprite;
  Canvas canvas{24, 12};
};

TEST_F(SpriteCopiesTest, CopyHoldsTheSpriteAndItsRingAndLeavesTheRockAlone) {
  SpriteCopies copies(sprites);
  copies.share(coin);
  copies.uploaded(dir + "/rocks.png", *rocks);
  copies.uploaded(dir + "/home.png", *home);  // either atlas may come first
  TexturePtr t = blank();
  const rt::SpriteInfo* copy = copies.in(dir + "/rocks.png", t.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->atlas, dir + "/rocks.png");
  const SDL_Rect there{copy->atlas_x - 1, copy->atlas_y - 1, 6, 6};
  EXPECT_EQ(pixels(t.get(), there), surface_pixels(home.get(), {1, 1, 6, 6}));
  // The rock and the pixel round it, which its filtering reads, are as they were.
  EXPECT_EQ(pixels(t.get(), {0, 0, 7, 7}), surface_pixels(rocks.get(), {0, 0, 7, 7}));
  EXPECT_EQ(copies.in(dir + "/home.png", t.get()), nullptr) << "the sprite's own atlas";
}

TEST_F(SpriteCopiesTest, AFreshTextureOfTheAtlasGetsTheCopyAgain) {
  SpriteCopies copies(sprites);
  copies.share(coin);
  copies.uploaded(dir + "/home.png", *home);
  copies.uploaded(dir + "/rocks.png", *rocks);
  TexturePtr first = blank();
  ASSERT_NE(copies.in(dir + "/rocks.png", first.get()), nullptr);
  // Freed and decoded again, perhaps at the same address: the new texture has no copy yet.
  copies.uploaded(dir + "/rocks.png", *rocks);
  TexturePtr second = blank();
  const rt::SpriteInfo* copy = copies.in(dir + "/rocks.png", second.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(pixels(second.get(), {copy->atlas_x, copy->atlas_y, 4, 4}),
            surface_pixels(home.get(), {2, 2, 4, 4}));
}

TEST_F(SpriteCopiesTest, NoCopyWithoutRoomOrWithoutTheSpritesPixels) {
  SpriteCopies copies(sprites);
  copies.share(coin);
  copies.uploaded(dir + "/rocks.png", *rocks);
  TexturePtr t = blank();
  EXPECT_EQ(copies.in(dir + "/rocks.png", t.get()), nullptr) << "home not yet a texture";
  copies.uploaded(dir + "/home.png", *home);
  // A backdrop that is its whole atlas leaves no room.
  sprites.add({"sky", 1, 24, 12, 0, 0, 0, 0, 24, 12, rt::ShapeKind::Box, dir + "/sky.png", 0, 0});
  copies.uploaded(dir + "/sky.png", *rocks);
  EXPECT_EQ(copies.in(dir + "/sky.png", t.get()), nullptr);
  EXPECT_EQ(pixels(t.get(), {0, 0, 24, 12}), surface_pixels(rocks.get(), {0, 0, 24, 12}));
}

// Rock, coin, rock, at scales and places that land between pixels: the same picture whether the
// coin comes from its own atlas or from the rocks'.
TEST_F(SpriteCopiesTest, AFrameLooksTheSameDrawnFromTheCopy) {
  rt::DrawList list;
  list.camera = {0, 0, 480, 800, 0};
  list.add_sprite(
      rt::SpriteCmd::make(rock_id, 0, 100.5, 200.25, 7.3, 7.3, 0, rt::colour::white, 1));
  list.add_sprite(rt::SpriteCmd::make(coin, 0, 103.7, 199.2, 9.6, 9.6, 30, 0x80c0ff, 0.7));
  list.add_sprite(rt::SpriteCmd::make(rock_id, 0, 160, 210, 3, 3, 0, rt::colour::white, 1));
  list.add_sprite(rt::SpriteCmd::make(coin, 0, 170.2, 215.9, 5.5, 5.5, 0, rt::colour::white, 1));
  std::vector<uint32_t> shots[2];
  for (int shared = 0; shared < 2; ++shared) {
    Canvas screen{kScreenWidth, kScreenHeight};
    Renderer renderer(screen.renderer(), sprites,
                      std::string(UPDRAFT_DEFAULT_ASSET_DIR) + "/fonts");
    if (shared) renderer.share_sprite("coin");
    renderer.draw(list, fit_letterbox(kScreenWidth, kScreenHeight));
    renderer.draw(list, fit_letterbox(kScreenWidth, kScreenHeight));  // the copy written, and not
    SDL_RenderPresent(screen.renderer());
    for (int y = 150; y < 260; ++y) {
      for (int x = 50; x < 230; ++x) shots[shared].push_back(screen.rgb(x, y));
    }
    // The rocks' atlas, copied whole to the corner: the coin's copy shows beside the rock.
    SDL_Texture* atlas = renderer.atlases().texture(dir + "/rocks.png");
    ASSERT_NE(atlas, nullptr);
    SDL_SetTextureBlendMode(atlas, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(atlas, 255, 255, 255);
    SDL_SetTextureAlphaMod(atlas, 255);
    const SDL_Rect corner{0, 0, 24, 12};
    SDL_RenderCopy(screen.renderer(), atlas, nullptr, &corner);
    SDL_RenderPresent(screen.renderer());
    bool beside = false;
    for (int y = 0; y < 12; ++y) {
      for (int x = 7; x < 24; ++x) beside = beside || screen.rgb(x, y) != 0;
    }
    EXPECT_EQ(beside, shared == 1);
  }
  EXPECT_EQ(shots[0], shots[1]);
  EXPECT_NE(std::count(shots[0].begin(), shots[0].end(), 0u), static_cast<long>(shots[0].size()));
}

}  // namespace
}  // namespace updraft::sdl
