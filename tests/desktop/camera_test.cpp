// Where the renderer puts things: a sprite at a known scene point lands on the right screen
// pixel with the turned camera and with the plain one, turns and mirrors the right way, sits
// over the background layers, and is where a finger on it reads its scene point.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <tuple>
#include <vector>

#include "desktop/offscreen.h"
#include "runtime/background_frame.h"
#include "runtime/sdl/letterbox.h"
#include "runtime/sdl/renderer.h"
#include "runtime/world_fixture.h"

namespace updraft::sdl {
namespace {

constexpr uint32_t kRed = 0xff0000, kGreen = 0x00ff00, kBlue = 0x0000ff, kBlack = 0;

// An atlas of these sprites: "halves", 8 x 4 with origin (4, 2), red on its left (-x) half and
// green on its right (+x) half; "tile", a blue 8 x 8 square for a background layer, and "mark",
// the same square with its origin at its centre; "veil", a half-transparent white 8 x 8 square;
// "cloud", 64 x 64, clear but for a green square from (40, 8) to (56, 24); "ground", an
// opaque blue 64 x 64 square; and "grounds", three 8 x 8 frames, red, green and blue.
class Scene : public ::testing::Test {
 protected:
  void SetUp() override {
    // Tests run in parallel, each in its own process: each writes its own atlas.
    const std::string dir = ::testing::TempDir() + "camera_atlas_" +
                            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(dir);
    const std::string file = dir + "/atlas.png";
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 176, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    const SDL_Rect red{0, 0, 4, 4}, green{4, 0, 4, 4}, blue{8, 0, 8, 8};
    SDL_FillRect(s, &red, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &green, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    SDL_FillRect(s, &blue, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    const SDL_Rect veil{16, 0, 8, 8};
    SDL_FillRect(s, &veil, SDL_MapRGBA(s->format, 255, 255, 255, 128));
    const SDL_Rect cloud{24 + 40, 8, 16, 16};
    SDL_FillRect(s, &cloud, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    const SDL_Rect ground{88, 0, 64, 64};
    SDL_FillRect(s, &ground, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    for (int f = 0; f < 3; ++f) {
      const SDL_Rect frame{152 + 8 * f, 0, 8, 8};
      SDL_FillRect(
          s, &frame,
          SDL_MapRGBA(s->format, f == 0 ? 255 : 0, f == 1 ? 255 : 0, f == 2 ? 255 : 0, 255));
    }
    ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0);
    SDL_FreeSurface(s);
    halves = sprites.add({"halves", 1, 8, 4, 4, 2, 0, 0, 8, 4, rt::ShapeKind::Box, file, 0, 0});
    sprites.add({"tile", 1, 8, 8, 0, 0, 0, 0, 8, 8, rt::ShapeKind::Box, file, 8, 0});
    mark = sprites.add({"mark", 1, 8, 8, 4, 4, 0, 0, 8, 8, rt::ShapeKind::Box, file, 8, 0});
    sprites.add({"veil", 1, 8, 8, 0, 0, 0, 0, 8, 8, rt::ShapeKind::Box, file, 16, 0});
    sprites.add({"cloud", 1, 64, 64, 0, 0, 0, 0, 64, 64, rt::ShapeKind::Box, file, 24, 0});
    sprites.add({"ground", 1, 64, 64, 0, 0, 0, 0, 64, 64, rt::ShapeKind::Box, file, 88, 0});
    sprites.add({"grounds", 3, 8, 8, 0, 0, 0, 0, 8, 8, rt::ShapeKind::Box, file, 152, 0});
  }

  void place(double x, double y, double angle = 0, double xscale = 1) {
    list.add_sprite(rt::SpriteCmd::make(halves, 0, x, y, xscale, 1, angle, rt::colour::white, 1));
  }

  void render() { render_into(canvas); }

  // The second frame: the first draws its background layers another way (see below).
  void render_into(Canvas& target) {
    Renderer renderer(target.renderer(), sprites,
                      std::string(UPDRAFT_DEFAULT_ASSET_DIR) + "/fonts");
    for (int i = 0; i < 2; ++i) {
      renderer.draw(list, fit_letterbox(target.surface()->w, target.surface()->h));
      SDL_RenderPresent(target.renderer());
    }
  }

  MediaLibraries media;
  rt::SpriteRegistry sprites;
  rt::SpriteId halves = rt::kNoSprite, mark = rt::kNoSprite;
  rt::DrawList list;
  Canvas canvas{kScreenWidth, kScreenHeight};
};

TEST_F(Scene, TurnedCameraShowsScenePointAtColumnYAndRowFromTheFrontEdge) {
  list.camera = {360, -160, 480, 800, 90};  // the level camera after set-up
  // Scene (800, 100) shows at column 100 - (T + 160) = 100, row (L + 640) - 800 = 200.
  place(800, 100);
  render();
  // +x runs up the screen: the green (+x) half above the origin, the red half below.
  EXPECT_EQ(canvas.rgb(100, 198), kGreen);
  EXPECT_EQ(canvas.rgb(100, 201), kRed);
  EXPECT_EQ(canvas.rgb(98, 198), kGreen);  // +y runs to the right: the sprite's 4 rows
  EXPECT_EQ(canvas.rgb(101, 201), kRed);   // span columns 98 to 101
  EXPECT_EQ(canvas.rgb(103, 200), kBlack);
  EXPECT_EQ(canvas.rgb(100, 205), kBlack);
}

TEST_F(Scene, TurnedCameraEdgesMatchTheBand) {
  list.camera = {360, -160, 480, 800, 90};
  place(1000 - 4, 0 + 2);   // the front edge's left corner: top-left of the screen
  place(200 + 4, 480 - 2);  // the rear edge's right corner: bottom-right
  render();
  EXPECT_EQ(canvas.rgb(1, 1), kGreen);
  EXPECT_EQ(canvas.rgb(478, 798), kRed);
}

// The drawing and the finger share one mapping: a finger put where a sprite shows reads, in the
// world, the scene point the sprite was drawn at, whichever way and wherever the camera looks.
TEST_F(Scene, TouchOnADrawnSpriteReadsItsScenePoint) {
  const struct Case {
    rt::Camera camera;
    double x, y;
  } cases[] = {
      {{100, 50, 480, 800, 0}, 300, 450},
      {{100, 50, 480, 800, 0}, 104, 846},      // near the bottom-left corner
      {{360, -160, 480, 800, 90}, 800, 100},   // the course camera as it starts
      {{360, -160, 480, 800, 90}, 204, 476},   // near its rear edge's right corner
      {{-576, -160, 480, 800, 90}, 40, 8},     // behind the scene's origin
      {{5000, 300, 480, 800, 90}, 5600, 470},  // far along, and lower down
  };
  rt::testing::TinyWorld tiny;
  rt::World& world = tiny.start();
  for (const Case& c : cases) {
    list.cmds.clear();
    list.camera = c.camera;
    list.add_sprite(rt::SpriteCmd::make(mark, 0, c.x, c.y, 1, 1, 0, rt::colour::white, 1));
    render();
    // Where the sprite shows: the middle of its blue pixels.
    double sum_x = 0, sum_y = 0;
    int seen = 0;
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        if (canvas.rgb(x, y) != kBlue) continue;
        sum_x += x + 0.5;
        sum_y += y + 0.5;
        ++seen;
      }
    }
    ASSERT_EQ(seen, 64) << c.x << "," << c.y << " at angle " << c.camera.angle;
    rt::Input finger;
    finger.pressed = finger.held = true;
    finger.screen_x = sum_x / seen;
    finger.screen_y = sum_y / seen;
    world.camera() = c.camera;
    world.step(finger);
    EXPECT_DOUBLE_EQ(world.touch_x(), c.x) << "at angle " << c.camera.angle;
    EXPECT_DOUBLE_EQ(world.touch_y(), c.y) << "at angle " << c.camera.angle;
  }
}

TEST_F(Scene, PlainCameraShowsFromItsTopLeftCorner) {
  struct Case {
    double angle, xscale;
    int green_x, green_y, red_x, red_y;  // a pixel of each half around screen (200, 400)
  } cases[] = {
      {0, 1, 201, 400, 198, 400},    // unturned: green right of the origin
      {0, -1, 198, 400, 201, 400},   // mirrored: green on the left
      {90, 1, 200, 398, 200, 401},   // a quarter turn counterclockwise: green above
      {-90, 1, 200, 401, 200, 398},  // clockwise: green below
      {180, 1, 198, 400, 201, 400},
  };
  for (const Case& c : cases) {
    list.cmds.clear();
    list.camera = {100, 50, 480, 800, 0};
    place(300, 450, c.angle, c.xscale);
    render();
    EXPECT_EQ(canvas.rgb(c.green_x, c.green_y), kGreen) << c.angle << " " << c.xscale;
    EXPECT_EQ(canvas.rgb(c.red_x, c.red_y), kRed) << c.angle << " " << c.xscale;
  }
}

TEST_F(Scene, BackgroundLayersTileBehindEverySprite) {
  list.camera = {360, -160, 480, 800, 90};
  list.backgrounds[0] = {"tile", true, 3, 5, 0, 0};
  place(800, 100);
  render();
  EXPECT_EQ(canvas.rgb(100, 201), kRed);
  for (const auto& [x, y] : {std::pair{0, 0}, {479, 799}, {240, 400}, {17, 613}}) {
    EXPECT_EQ(canvas.rgb(x, y), kBlue) << x << "," << y;
  }
}

// A jolt moves the whole picture by screen pixels, whichever way the camera looks, and the
// background layers still reach every edge of the screen.
TEST_F(Scene, JoltMovesThePictureOnTheScreen) {
  struct Case {
    rt::Camera camera;
    double x, y;           // the sprite, in the scene
    int green_x, green_y;  // a pixel of its green half without the jolt
  } cases[] = {
      {{360, -160, 480, 800, 90}, 800, 100, 100, 198},
      {{100, 50, 480, 800, 0}, 300, 450, 201, 400},
  };
  for (const Case& c : cases) {
    for (const rt::Jolt jolt : {rt::Jolt{0, 0}, rt::Jolt{5, 3}, rt::Jolt{-4, -2}}) {
      list.cmds.clear();
      list.camera = c.camera;
      list.jolt = jolt;
      list.backgrounds[0] = {"tile", true, 3, 5, 0, 0};
      place(c.x, c.y);
      render();
      const int gx = c.green_x + static_cast<int>(jolt.x);
      const int gy = c.green_y + static_cast<int>(jolt.y);
      EXPECT_EQ(canvas.rgb(gx, gy), kGreen) << c.camera.angle << " " << jolt.x << "," << jolt.y;
      for (const auto& [x, y] : {std::pair{0, 0}, {479, 799}, {0, 799}, {479, 0}}) {
        EXPECT_EQ(canvas.rgb(x, y), kBlue) << x << "," << y << " at jolt " << jolt.x;
      }
    }
  }
}

TEST_F(Scene, OpaqueLayerHidesWhatLiesUnderItAndTranslucentOnesBlendOverIt) {
  constexpr uint32_t kBlueUnderVeil = 0x8080ff;
  struct Case {
    const char* under;  // layer 0
    const char* over;   // layer 2, over the opaque blue of layer 1
    uint32_t seen;
  } cases[] = {
      {"veil", "", kBlue},  // neither the clear colour nor the veil shows through
      {"halves", "veil", kBlueUnderVeil},
      {"", "", kBlue},
  };
  for (const double angle : {0.0, 90.0}) {
    for (const Case& c : cases) {
      list.camera = {360, -160, 480, 800, angle};
      list.clear_colour = kRed;
      list.backgrounds[0] = {c.under, true, 0, 0, 0, 0};
      list.backgrounds[1] = {"tile", true, 3, 5, 0, 0};
      list.backgrounds[2] = {c.over, true, 0, 0, 0, 0};
      render();
      for (const auto& [x, y] : {std::pair{0, 0}, {479, 799}, {240, 400}, {17, 613}}) {
        const uint32_t px = canvas.rgb(x, y);
        for (const int shift : {0, 8, 16}) {  // within rounding of the blend
          EXPECT_NEAR(static_cast<int>((px >> shift) & 0xff),
                      static_cast<int>((c.seen >> shift) & 0xff), 2)
              << "angle " << angle << ", " << c.under << " under, " << c.over << " over, at " << x
              << "," << y;
        }
      }
    }
  }
}

TEST_F(Scene, MostlyClearLayerShowsItsVisiblePartWhereItBelongs) {
  list.backgrounds[0] = {"tile", true, 0, 0, 0, 0};
  list.backgrounds[1] = {"cloud", true, 0, 0, 0, 0};
  struct Case {
    rt::Camera camera;
    int green_x, green_y;  // the screen pixel of the green square's corner nearest the tile's
                           // origin, in the tile at the scene origin
    int dx, dy;            // which way the square grows from there on the screen
  } cases[] = {
      {{0, 0, 480, 800, 0}, 40, 8, 1, 1},
      // Turned: scene (40, 8) at column 8 - (T + 160) = 8, just above row (L + 640) - 40 = 24.
      {{-576, -160, 480, 800, 90}, 8, 23, 1, -1},
  };
  for (const Case& c : cases) {
    list.camera = c.camera;
    render();
    const auto at = [&](int along_x, int along_y) {
      return canvas.rgb(c.green_x + c.dx * along_x, c.green_y + c.dy * along_y);
    };
    EXPECT_EQ(at(1, 1), kGreen) << c.camera.angle;
    EXPECT_EQ(at(14, 14), kGreen) << c.camera.angle;
    EXPECT_EQ(at(1, -2), kBlue) << c.camera.angle;  // outside the square: the tile beneath
    EXPECT_EQ(at(-2, 1), kBlue) << c.camera.angle;
    EXPECT_EQ(at(17, 14), kBlue) << c.camera.angle;
    EXPECT_EQ(at(14, 17), kBlue) << c.camera.angle;
  }
}

// The first frame draws the layers straight from the atlas; later ones from tiles, and a layer
// that keeps still over an opaque one is painted onto it once shown twice at the same offset.
// Every frame must look like the first, within the rounding of a blend.
TEST_F(Scene, StillLayerOverAnOpaqueOneLooksTheSameFrameAfterFrame) {
  for (const double angle : {0.0, 90.0}) {
    Renderer renderer(canvas.renderer(), sprites,
                      std::string(UPDRAFT_DEFAULT_ASSET_DIR) + "/fonts");
    const auto frame = [&] {
      renderer.draw(list, fit_letterbox(kScreenWidth, kScreenHeight));
      SDL_RenderPresent(canvas.renderer());
      std::vector<uint32_t> px;
      for (int y = 0; y < kScreenHeight; y += 3) {
        for (int x = 0; x < kScreenWidth; x += 3) px.push_back(canvas.rgb(x, y));
      }
      return px;
    };
    list.camera = {-3, 7, 480, 800, angle};
    list.backgrounds[0] = {"ground", true, 1, 2, 0, 0};
    list.backgrounds[1] = {"cloud", true, 0, 0, 0, 0};
    list.backgrounds[2] = {"veil", true, 0, 0, 0, 0};
    list.backgrounds[1].x = 1 + 21;  // the cloud 21 px along x and 13 along y from the tile's
    list.backgrounds[1].y = 2 + 13;  // corner: in neither a whole number of cloud tiles
    const std::vector<uint32_t> straight = frame();
    for (int moved = 0; moved < 2; ++moved) {
      const std::vector<uint32_t> first = frame();
      ASSERT_EQ(first.size(), straight.size());
      size_t green = 0;
      for (size_t i = 0; i < first.size(); ++i) {
        green += first[i] == 0x80ff80u;  // green under the veil
        if (moved) continue;
        for (const int shift : {0, 8, 16}) {
          ASSERT_NEAR(static_cast<int>((first[i] >> shift) & 0xff),
                      static_cast<int>((straight[i] >> shift) & 0xff), 2)
              << "angle " << angle << ", sample " << i;
        }
      }
      EXPECT_NE(green, 0u);
      for (int again = 0; again < 3; ++again) {
        EXPECT_EQ(frame(), first) << "angle " << angle << ", frame " << again + 2;
      }
      // Both layers move on together, as a course's ground and clouds do with the camera.
      list.backgrounds[0].x += 4;
      list.backgrounds[1].x += 4;
      list.camera.L += 4;
    }
  }
}

// A layer of several frames shows one a tile along the course, as background_frame() picks by
// the tile's place from the layer's corner, the same across the screen and on the first frame
// (drawn from the atlas) as on later ones (from tiles).
TEST_F(Scene, ALayerOfSeveralFramesShowsTheChosenFrameInEachTile) {
  const uint32_t colours[] = {kRed, kGreen, kBlue};
  for (const double corner : {0.0, 3.0}) {  // a boss level's ground drifts from its corner
    Renderer renderer(canvas.renderer(), sprites,
                      std::string(UPDRAFT_DEFAULT_ASSET_DIR) + "/fonts");
    list.camera = {360, -160, 480, 800, 90};
    list.backgrounds[0] = {"grounds", true, corner, 0, 0, 0};
    for (int frame = 0; frame < 2; ++frame) {
      renderer.draw(list, fit_letterbox(kScreenWidth, kScreenHeight));
      SDL_RenderPresent(canvas.renderer());
      std::set<uint32_t> seen;
      // The middle of tile k, scene x = corner + 8k + 4, shows on row (L + 640) - x.
      for (int k = 26; k < 120; ++k) {
        const int row = static_cast<int>(1000 - (corner + 8 * k + 4));
        const uint32_t expected = colours[rt::background_frame(k, 3)];
        for (const int column : {5, 240, 470}) {
          EXPECT_EQ(canvas.rgb(column, row), expected)
              << "tile " << k << ", column " << column << ", corner " << corner << ", frame "
              << frame;
        }
        seen.insert(canvas.rgb(240, row));
      }
      EXPECT_EQ(seen.size(), 3u);
    }
  }
}

// A layer whose image is the whole of its atlas is drawn from the atlas itself, which sprites
// draw from too: neither may leave its tint, blending or sampling on the other.
TEST_F(Scene, ALayerDrawnFromItsOwnAtlasAndItsSpritesKeepTheirOwnLook) {
  const std::string file = ::testing::TempDir() + "camera_sky_" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png";
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
  ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0);
  SDL_FreeSurface(s);
  const rt::SpriteId sky =
      sprites.add({"sky", 1, 64, 64, 0, 0, 0, 0, 64, 64, rt::ShapeKind::Box, file, 0, 0});
  Renderer renderer(canvas.renderer(), sprites, std::string(UPDRAFT_DEFAULT_ASSET_DIR) + "/fonts");
  for (const double angle : {0.0, 90.0, 0.0}) {
    list.camera = {0, 0, 480, 800, angle};
    list.backgrounds[0] = {"sky", true, 0, 0, 0, 0};
    list.cmds.clear();
    // Half-transparent red over white, drawn after the layer and so before the next frame's.
    list.add_sprite(rt::SpriteCmd::make(sky, 0, 200, 200, 1, 1, 0, kRed, 0.5));
    for (int frame = 0; frame < 3; ++frame) {
      renderer.draw(list, fit_letterbox(kScreenWidth, kScreenHeight));
      SDL_RenderPresent(canvas.renderer());
      for (const auto& [x, y, seen] : {std::tuple{10, 10, 0xffffffu}, {470, 790, 0xffffffu}}) {
        EXPECT_EQ(canvas.rgb(x, y), seen) << "angle " << angle << ", frame " << frame;
      }
      // The sprite sits wherever the camera puts (200, 200); look for its blend anywhere.
      bool blended = false;
      for (int y = 0; y < kScreenHeight && !blended; y += 4) {
        for (int x = 0; x < kScreenWidth && !blended; x += 4) {
          const uint32_t c = canvas.rgb(x, y);
          blended = c >> 16 == 0xff && std::abs(static_cast<int>((c >> 8) & 0xff) - 128) <= 2 &&
                    std::abs(static_cast<int>(c & 0xff) - 128) <= 2;
        }
      }
      EXPECT_TRUE(blended) << "angle " << angle << ", frame " << frame;
    }
  }
}

TEST_F(Scene, LayersDrawnLargerThanTheScreenStayFiltered) {
  // One renderer shows the screen at its own size, then twice as large, as when a window is
  // resized: the red and green halves of the layer then meet in blended pixels.
  Canvas large{2 * kScreenWidth, 2 * kScreenHeight};
  Renderer renderer(large.renderer(), sprites, std::string(UPDRAFT_DEFAULT_ASSET_DIR) + "/fonts");
  list.camera = {0, 0, 480, 800, 0};
  list.backgrounds[0] = {"halves", true, 0, 0, 0, 0};
  const auto boundary_is_blended = [&] {
    bool blended = false;
    for (int x = 0; x < 2 * 8; ++x) {
      const uint32_t c = large.rgb(x, 3);
      blended = blended || (c != kRed && c != kGreen);
    }
    return blended;
  };
  for (const int scale : {1, 1, 2, 1, 2}) {
    const Letterbox box = fit_letterbox(scale * kScreenWidth, scale * kScreenHeight);
    renderer.draw(list, box);
    SDL_RenderPresent(large.renderer());
    EXPECT_EQ(boundary_is_blended(), scale == 2) << "at scale " << scale;
  }
}

TEST_F(Scene, BarsBesideTheScreenAreBlackAndNothingSpillsOntoThem) {
  // A wide window: the 480 x 800 screen stands at columns 260 to 739.
  Canvas wide{1000, 800};
  SDL_FillRect(wide.surface(), nullptr, SDL_MapRGB(wide.surface()->format, 255, 255, 0));
  list.camera = {360, -160, 480, 800, 90};
  list.backgrounds[0] = {"tile", true, 0, 0, 0, 0};
  place(600, 0);    // straddles the band's left edge, y = T + 160
  place(600, 480);  // and its right edge
  render_into(wide);
  for (const auto& [x, y] : {std::pair{0, 0}, {258, 400}, {259, 400}, {740, 400}, {999, 799}}) {
    EXPECT_EQ(wide.rgb(x, y), kBlack) << x << "," << y;
  }
  EXPECT_EQ(wide.rgb(260, 398), kGreen);  // the parts of the sprites inside the screen
  EXPECT_EQ(wide.rgb(739, 398), kGreen);
  EXPECT_EQ(wide.rgb(500, 100), kBlue);
}

TEST_F(Scene, AtFullscreenSizesTheScreenHasCleanEdgesAndBlackBars) {
  // A wide display, a tall one and a small odd window: the first and last rows and columns of
  // the screen are wholly the picture's, the ones beside them wholly the bars'.
  list.camera = {0, 0, 480, 800, 0};
  list.backgrounds[0] = {"tile", true, 0, 0, 0, 0};
  for (const auto& [w, h] : {std::pair{1366, 768}, {1080, 1920}, {333, 777}}) {
    Canvas out{w, h};
    SDL_FillRect(out.surface(), nullptr, SDL_MapRGB(out.surface()->format, 255, 255, 0));
    render_into(out);
    const Letterbox b = fit_letterbox(w, h);
    const int left = b.x, top = b.y, right = b.x + b.w - 1, bottom = b.y + b.h - 1;
    const int mid_x = b.x + b.w / 2, mid_y = b.y + b.h / 2;
    for (const auto& [x, y] : {std::pair{left, mid_y},
                               {right, mid_y},
                               {mid_x, top},
                               {mid_x, bottom},
                               {left, top},
                               {right, bottom}}) {
      EXPECT_EQ(out.rgb(x, y), kBlue) << w << "x" << h << " at " << x << "," << y;
    }
    for (const auto& [x, y] : {std::pair{left - 1, mid_y},
                               {right + 1, mid_y},
                               {mid_x, top - 1},
                               {mid_x, bottom + 1},
                               {0, 0},
                               {w - 1, h - 1}}) {
      if (x < 0 || y < 0 || x >= w || y >= h) continue;  // no bar on this side
      EXPECT_EQ(out.rgb(x, y), kBlack) << w << "x" << h << " at " << x << "," << y;
    }
  }
}

TEST(Letterbox, AtAnySizeTheScreenIsCentredWholeAndAsLargeAsFits) {
  // Desktops fullscreen, wide and tall displays, windows dragged to odd sizes, and degenerate ones.
  const std::pair<int, int> sizes[] = {{1366, 768},  {1920, 1080}, {2560, 1440}, {3840, 2160},
                                       {3440, 1440}, {1080, 1920}, {1440, 2560}, {1200, 1920},
                                       {1280, 1024}, {333, 777},   {481, 801},   {479, 799},
                                       {7, 3000},    {5000, 9},    {1, 1},       {1440, 2400}};
  for (const auto& [out_w, out_h] : sizes) {
    const Letterbox b = fit_letterbox(out_w, out_h);
    const std::string at = std::to_string(out_w) + "x" + std::to_string(out_h);
    // Inside the output, touching it on one side: no larger picture would fit.
    EXPECT_GE(b.x, 0) << at;
    EXPECT_GE(b.y, 0) << at;
    EXPECT_LE(b.x + b.w, out_w) << at;
    EXPECT_LE(b.y + b.h, out_h) << at;
    EXPECT_TRUE(b.w == out_w || b.h == out_h) << at;
    // One scale for both sides, so the shape is kept to within the rounding of a pixel.
    EXPECT_LE(std::abs(b.w - kScreenWidth * b.scale), 0.5) << at;
    EXPECT_LE(std::abs(b.h - kScreenHeight * b.scale), 0.5) << at;
    // Centred: the two bars differ by at most the odd pixel, and the middle maps to the middle.
    EXPECT_LE(std::abs(b.x - (out_w - b.x - b.w)), 1) << at;
    EXPECT_LE(std::abs(b.y - (out_h - b.y - b.h)), 1) << at;
    // (Within an output pixel: the odd pixel, and the size's rounding.)
    const ScreenPoint mid = output_to_screen(b, out_w / 2.0, out_h / 2.0);
    EXPECT_NEAR(mid.x, kScreenWidth / 2.0, 1 / b.scale) << at;
    EXPECT_NEAR(mid.y, kScreenHeight / 2.0, 1 / b.scale) << at;
  }
  // The scale is the fit itself, not held to whole steps, and a whole multiple is exact.
  EXPECT_DOUBLE_EQ(fit_letterbox(1920, 1080).scale, 1.35);
  EXPECT_DOUBLE_EQ(fit_letterbox(3840, 2160).scale, 2.7);
  const Letterbox exact = fit_letterbox(1440, 2400);
  EXPECT_EQ(exact.scale, 3);
  EXPECT_EQ(std::tie(exact.x, exact.y, exact.w, exact.h), std::make_tuple(0, 0, 1440, 2400));
}

TEST(Letterbox, FitsThePortraitScreenAndMapsPointsBack) {
  struct Case {
    int out_w, out_h;
    double scale;
    int x, y, w, h;
  } cases[] = {
      {480, 800, 1, 0, 0, 480, 800},
      {960, 1600, 2, 0, 0, 960, 1600},   // a high-DPI window of 480 x 800 points
      {1000, 800, 1, 260, 0, 480, 800},  // wide: bars left and right
      {480, 1000, 1, 0, 100, 480, 800},  // tall: bars above and below
      {240, 800, 0.5, 0, 200, 240, 400},
      {1920, 1080, 1.35, 636, 0, 648, 1080},
  };
  for (const Case& c : cases) {
    const Letterbox b = fit_letterbox(c.out_w, c.out_h);
    EXPECT_DOUBLE_EQ(b.scale, c.scale) << c.out_w << "x" << c.out_h;
    EXPECT_EQ(b.x, c.x) << c.out_w << "x" << c.out_h;
    EXPECT_EQ(b.y, c.y) << c.out_w << "x" << c.out_h;
    EXPECT_EQ(b.w, c.w) << c.out_w << "x" << c.out_h;
    EXPECT_EQ(b.h, c.h) << c.out_w << "x" << c.out_h;
    // The box's corners are the screen's corners.
    const ScreenPoint tl = output_to_screen(b, b.x, b.y);
    const ScreenPoint br = output_to_screen(b, b.x + b.w, b.y + b.h);
    EXPECT_NEAR(tl.x, 0, 1e-9);
    EXPECT_NEAR(tl.y, 0, 1e-9);
    EXPECT_NEAR(br.x, kScreenWidth, 1);
    EXPECT_NEAR(br.y, kScreenHeight, 1);
  }
  // A point on a bar is pulled to the screen's edge.
  const Letterbox wide = fit_letterbox(1000, 800);
  EXPECT_EQ(output_to_screen(wide, 10, 400).x, 0);
  EXPECT_EQ(output_to_screen(wide, 990, 400).x, kScreenWidth);
  EXPECT_EQ(output_to_screen(wide, 500, 400).x, 240);
}

}  // namespace
}  // namespace updraft::sdl
