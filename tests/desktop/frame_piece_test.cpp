// A frame cut down to its visible pixels and packed apart from the rest of its strip draws the
// same pixels as the whole frame would: plain, scaled, mirrored and turned, with either camera.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/offscreen.h"
#include "runtime/sdl/letterbox.h"
#include "runtime/sdl/renderer.h"

namespace updraft::sdl {
namespace {

// One atlas holding a strip of three 12 x 10 frames at (0, 0), and the same frames cut to
// their visible pixels with a clear pixel round them (where the frame leaves room) from
// (40, 0). Frame 0: a red block and a green one inside the frame; frame 1: a blue block in its
// bottom-right corner, so its piece meets the frame's edges; frame 2: nothing at all.
constexpr char kManifest[] =
    "whole 3 12 10 5 4 0 0 12 10 box atlas.png 0 0\n"
    "cut 3 12 10 5 4 0 0 12 10 box atlas.png 40 0 0,0,8,7,1,2 10,0,5,4,7,6 0,0,0,0,0,0\n";

constexpr int kSide = 100;             // of the square of pixels looked at
constexpr uint32_t kClear = 0x203040;  // the scene's clear colour

struct Pose {
  double x, y, xscale, yscale, angle;
};

class FramePieces : public ::testing::Test {
 protected:
  void SetUp() override {
    // Tests run in parallel, each in its own process: each writes its own atlas.
    dir = ::testing::TempDir() + "frame_piece_" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(dir);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 16, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    const auto fill = [&](SDL_Rect r, Uint8 red, Uint8 green, Uint8 blue, Uint8 alpha) {
      SDL_FillRect(s, &r, SDL_MapRGBA(s->format, red, green, blue, alpha));
    };
    // The whole frames.
    fill({2, 3, 3, 2}, 255, 0, 0, 255);
    fill({6, 4, 2, 4}, 0, 255, 0, 160);
    fill({12 + 8, 7, 4, 3}, 0, 0, 255, 255);
    // The pieces: frame 0's from (1, 2) of its frame, frame 1's from (7, 6).
    fill({40 + 1, 1, 3, 2}, 255, 0, 0, 255);
    fill({40 + 5, 2, 2, 4}, 0, 255, 0, 160);
    fill({50 + 1, 1, 4, 3}, 0, 0, 255, 255);
    ASSERT_EQ(IMG_SavePNG(s, (dir + "/atlas.png").c_str()), 0);
    SDL_FreeSurface(s);
    std::ofstream(dir + "/sprites.txt") << kManifest;
    sprites.load_manifest(dir + "/sprites.txt");
  }

  // The pixels around the sprite drawn alone in this pose on the second frame (the first one
  // is drawn as a later one would be too: there is no background layer).
  std::vector<uint32_t> drawn(const char* sprite, int frame, const Pose& p,
                              const rt::Camera& camera) {
    Canvas canvas{kScreenWidth, kScreenHeight};
    Renderer renderer(canvas.renderer(), sprites,
                      std::string(UPDRAFT_DEFAULT_ASSET_DIR) + "/fonts");
    rt::DrawList list;
    list.camera = camera;
    list.clear_colour = kClear;
    rt::DrawCmd cmd{rt::DrawCmd::Type::Sprite, {}};
    cmd.sprite = rt::SpriteCmd::make(sprites.require(sprite), frame, p.x, p.y, p.xscale, p.yscale,
                                     p.angle, rt::colour::white, 0.9);
    list.cmds.push_back(cmd);
    renderer.draw(list, fit_letterbox(kScreenWidth, kScreenHeight));
    SDL_RenderPresent(canvas.renderer());
    std::vector<uint32_t> px;
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) px.push_back(canvas.rgb(150 + x, 200 + y));
    }
    return px;
  }

  // Whether a pixel shows the sprite clearly, not just a trace of a filtered edge.
  static bool shows(uint32_t rgb) {
    for (const int shift : {0, 8, 16}) {
      const int a = static_cast<int>((rgb >> shift) & 0xff);
      const int b = static_cast<int>((kClear >> shift) & 0xff);
      if (std::abs(a - b) > 48) return true;
    }
    return false;
  }

  // The pixels that show the sprite and the box round them (left, top, right, bottom).
  struct Lit {
    int count = 0;
    int box[4] = {kSide, kSide, -1, -1};
  };
  static Lit lit(const std::vector<uint32_t>& px) {
    Lit out;
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        if (!shows(px[static_cast<size_t>(y * kSide + x)])) continue;
        ++out.count;
        out.box[0] = std::min(out.box[0], x);
        out.box[1] = std::min(out.box[1], y);
        out.box[2] = std::max(out.box[2], x);
        out.box[3] = std::max(out.box[3], y);
      }
    }
    return out;
  }

  std::string dir;
  MediaLibraries media;
  rt::SpriteRegistry sprites;
};

// Both cameras, both kinds of filtering, and all three frames (the last shows nothing).
template <typename Check>
void for_every_setting(Check check) {
  // The turned camera shows scene (200, 250) at column 250 - (T + 160) = 200, row
  // (L + 640) - 200 = 250, as the plain one does.
  const rt::Camera cameras[] = {{0, 0, 480, 800, 0}, {-190, -110, 480, 800, 90}};
  for (const char* quality : {"nearest", "linear"}) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, quality);
    for (const rt::Camera& camera : cameras) {
      for (int frame = 0; frame < 3; ++frame) {
        check(camera, frame,
              std::string(quality) + " filtering, camera at " + std::to_string(camera.angle) +
                  ", frame " + std::to_string(frame));
      }
    }
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, nullptr);
}

std::string describe(const Pose& p) {
  std::ostringstream out;
  out << " at " << p.x << "," << p.y << " scaled " << p.xscale << "," << p.yscale << " turned "
      << p.angle;
  return out.str();
}

TEST_F(FramePieces, ACutFrameDrawsTheSamePixelsAsTheWholeOne) {
  // Poses that put the piece's corner a whole number of output pixels from the frame's.
  const Pose poses[] = {
      {200, 250, 1, 1, 0},    {200.5, 250.25, 1, 1, 0},  // on and between pixels
      {200, 250, 3, 2, 0},    {200, 250, -1, 1, 0},      // scaled, mirrored
      {200, 250, 1, -2, 0},   {200, 250, -2, -3, 0},     //
      {200, 250, 1, 1, 90},   {200, 250, 1, 1, 180},     // turned
      {200, 250, 2, 2, -90},  {200.5, 250, 2, 2, 30},    //
      {200, 250, -1, 2, 200},
  };
  for_every_setting([&](const rt::Camera& camera, int frame, const std::string& setting) {
    for (const Pose& p : poses) {
      const std::vector<uint32_t> whole = drawn("whole", frame, p, camera);
      EXPECT_EQ(drawn("cut", frame, p, camera), whole) << setting << describe(p);
      const bool lit = std::count(whole.begin(), whole.end(), kClear) != std::ssize(whole);
      EXPECT_EQ(lit, frame != 2) << setting << describe(p);
    }
  });
}

// The software renderer places a copy on whole pixels and fits the scaled picture to them, so
// at a scale that leaves part of a pixel between the piece's corner and the frame's, the piece
// is rounded on its own: it lands within a pixel of where the whole frame does.
TEST_F(FramePieces, AtPartPixelScalesACutFrameLandsWithinAPixel) {
  const Pose poses[] = {
      {200.3, 250.6, 2.5, 1.5, 0},
      {200, 250, -2.5, -1, 0},
      {200, 250.5, -1.5, 2, 200},
  };
  for_every_setting([&](const rt::Camera& camera, int frame, const std::string& setting) {
    for (const Pose& p : poses) {
      const Lit whole = lit(drawn("whole", frame, p, camera));
      const Lit cut = lit(drawn("cut", frame, p, camera));
      EXPECT_EQ(cut.count == 0, whole.count == 0) << setting << describe(p);
      for (int side = 0; side < 4; ++side) {
        EXPECT_NEAR(cut.box[side], whole.box[side], 1) << setting << describe(p);
      }
    }
  });
}

}  // namespace
}  // namespace updraft::sdl
