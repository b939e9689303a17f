// The atlas cache: an atlas decoded in the background, at start-up or after the first frame,
// becomes the same one texture a draw would have made, a draw never has to wait for its turn
// nor decodes an atlas twice, and the cache can go away with decodes still under way.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "desktop/offscreen.h"
#include "runtime/sdl/atlas_cache.h"
#include "runtime/sdl/letterbox.h"
#include "runtime/sdl/png_size.h"
#include "runtime/sdl/renderer.h"
#include "state/temp_dir.h"

namespace updraft::sdl {
namespace {

constexpr uint32_t kRed = 0xff0000, kGreen = 0x00ff00, kBlue = 0x0000ff;

// Far longer than a decode of these atlases takes on a busy machine; reached only when the
// worker is stuck.
constexpr std::chrono::seconds kBound{20};

uint32_t crc32(const std::string& bytes) {
  uint32_t crc = 0xffffffff;
  for (const char c : bytes) {
    crc ^= static_cast<unsigned char>(c);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

std::string big_endian(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
          static_cast<char>(v)};
}

// The first 33 bytes of a PNG of w x h RGBA pixels, with a true checksum, so that a decoder
// believes the header and goes on to allocate the picture; no pixel data follows.
std::string png_header(uint32_t w, uint32_t h) {
  const std::string chunk =
      "IHDR" + big_endian(w) + big_endian(h) + std::string("\x08\x06\0\0\0", 5);
  return std::string("\x89PNG\r\n\x1a\n", 8) + big_endian(13) + chunk + big_endian(crc32(chunk));
}

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Three one-colour atlases, red.png, green.png and blue.png, in a folder of the test's own
// (of this run's own: other builds on the machine run the same tests at the same time).
class Atlases : public ::testing::Test {
 protected:
  void SetUp() override {
    write("red.png", kRed);
    write("green.png", kGreen);
    write("blue.png", kBlue);
  }

  // Big enough that a decode takes a moment, so a draw or a shutdown can catch one under way.
  void write(const std::string& name, uint32_t rgb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1024, 1024, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, rgb >> 16, (rgb >> 8) & 0xff, rgb & 0xff, 255));
    ASSERT_EQ(IMG_SavePNG(s, (dir + "/" + name).c_str()), 0);
    SDL_FreeSurface(s);
  }

  // The colour the texture shows when drawn over the canvas.
  uint32_t colour(SDL_Texture* t) {
    SDL_SetRenderDrawColor(canvas.renderer(), 0, 0, 0, 255);
    SDL_RenderClear(canvas.renderer());
    SDL_RenderCopy(canvas.renderer(), t, nullptr, nullptr);
    SDL_RenderPresent(canvas.renderer());
    return canvas.rgb(4, 4);
  }

  void remove_files() {
    for (const char* name : {"red.png", "green.png", "blue.png"}) {
      std::filesystem::remove(dir + "/" + name);
    }
  }

  MediaLibraries media;
  updraft::testing::TempDir folder;
  std::string dir = folder.path();
  Canvas canvas{8, 8};
};

TEST_F(Atlases, StartUpDecodesBecomeTexturesOneAFrameAndAreNotReadAgain) {
  AtlasCache cache(canvas.renderer(), dir);
  PendingAtlases pending = decode_atlases(dir, {"red.png", "green.png"});
  for (auto& [name, future] : pending) {
    ASSERT_EQ(future.wait_for(kBound), std::future_status::ready) << name;
  }
  cache.adopt(std::move(pending));
  remove_files();  // from here on, only the decoded surfaces can give these atlases
  EXPECT_TRUE(cache.upload_ready());
  EXPECT_TRUE(cache.upload_ready());
  EXPECT_FALSE(cache.upload_ready());
  EXPECT_EQ(colour(cache.texture("red.png")), kRed);
  EXPECT_EQ(colour(cache.texture("green.png")), kGreen);
}

TEST_F(Atlases, PreloadedAtlasIsTheTextureEveryDrawGets) {
  AtlasCache cache(canvas.renderer(), dir);
  cache.preload({"red.png", "green.png", "blue.png"});
  SDL_Texture* blue = cache.texture("blue.png");  // likely before the worker reaches it
  SDL_Texture* red = cache.texture("red.png");    // likely while the worker decodes it
  ASSERT_NE(blue, nullptr);
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(colour(blue), kBlue);
  EXPECT_EQ(colour(red), kRed);
  while (cache.upload_ready()) {
  }
  SDL_Texture* green = cache.texture("green.png");
  EXPECT_EQ(colour(green), kGreen);
  remove_files();
  EXPECT_EQ(cache.texture("blue.png"), blue);
  EXPECT_EQ(cache.texture("red.png"), red);
  EXPECT_EQ(cache.texture("green.png"), green);
}

TEST_F(Atlases, PreloadLeavesAnAtlasAlreadyDrawnAlone) {
  AtlasCache cache(canvas.renderer(), dir);
  SDL_Texture* red = cache.texture("red.png");
  cache.preload({"red.png", "green.png"});
  EXPECT_EQ(colour(cache.texture("green.png")), kGreen);
  EXPECT_FALSE(cache.upload_ready());  // nothing more came out of the worker
  EXPECT_EQ(cache.texture("red.png"), red);
}

TEST_F(Atlases, LaterPreloadQueuesOnlyWhatItAdds) {
  AtlasCache cache(canvas.renderer(), dir);
  cache.preload({"red.png"});
  SDL_Texture* red = cache.texture("red.png");
  cache.preload({"red.png", "blue.png"});  // as when a boss level is chosen
  ASSERT_TRUE(cache.wait_for_background(kBound));
  EXPECT_TRUE(cache.upload_ready());
  EXPECT_FALSE(cache.upload_ready());
  remove_files();  // blue came from the background, and red was not decoded again
  EXPECT_EQ(colour(cache.texture("blue.png")), kBlue);
  EXPECT_EQ(cache.texture("red.png"), red);
}

// The worker holds at most one decoded picture that has not become a texture: the next decode
// begins once the cache takes the last, so here only red was read before the files went.
TEST_F(Atlases, BackgroundDecodesWaitForTheLastToBecomeATexture) {
  AtlasCache cache(canvas.renderer(), dir);
  cache.preload({"red.png", "green.png", "blue.png"});
  ASSERT_TRUE(cache.wait_for_background(kBound));  // as far as the worker goes untaken
  remove_files();
  EXPECT_EQ(colour(cache.texture("red.png")), kRed);
  EXPECT_EQ(cache.texture("green.png"), nullptr);
  EXPECT_EQ(cache.texture("blue.png"), nullptr);
}

// A screen change frees what the coming screens do not draw; a freed atlas comes back when
// drawn again, and one not yet decoded leaves the queue.
TEST_F(Atlases, RetainFreesTheOthersAndAFreedAtlasComesBackWhenDrawn) {
  AtlasCache cache(canvas.renderer(), dir);
  SDL_Texture* red = cache.texture("red.png");
  ASSERT_NE(cache.texture("green.png"), nullptr);
  cache.retain({"red.png"});
  EXPECT_EQ(cache.texture("red.png"), red);
  EXPECT_EQ(colour(cache.texture("green.png")), kGreen);  // decoded again
}

TEST_F(Atlases, RetainDropsQueuedAtlasesItDoesNotName) {
  AtlasCache cache(canvas.renderer(), dir);
  cache.preload({"red.png", "green.png", "blue.png"});  // the worker holds red until it is taken
  cache.retain({"red.png"});
  ASSERT_TRUE(cache.wait_for_background(kBound));
  EXPECT_TRUE(cache.upload_ready());               // red, which frees the worker
  ASSERT_TRUE(cache.wait_for_background(kBound));  // a green still queued would decode now
  EXPECT_FALSE(cache.upload_ready());
  remove_files();
  EXPECT_EQ(colour(cache.texture("red.png")), kRed);
  EXPECT_EQ(cache.texture("green.png"), nullptr);  // never decoded in the background
}

TEST_F(Atlases, MissingAtlasFromTheBackgroundDrawsNothing) {
  AtlasCache cache(canvas.renderer(), dir);
  cache.preload({"missing.png"});
  EXPECT_EQ(cache.texture("missing.png"), nullptr);
  EXPECT_EQ(cache.texture("missing.png"), nullptr);
}

// Other formats say their size in their headers too, which a general decoder would believe as
// readily: a BMP or a GIF by the name of a PNG must not reach one.
std::string bmp_header(int32_t w, int32_t h) {
  std::string info(40, '\0');
  auto put = [&](std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) info[at + i] = static_cast<char>(v >> (8 * i));
  };
  put(0, 40);
  put(4, static_cast<uint32_t>(w));
  put(8, static_cast<uint32_t>(h));
  put(12, 0x00180001);  // one plane, 24 bits a pixel
  std::string file = "BM" + std::string(12, '\0') + info;
  file[10] = 54;  // where the pixels begin
  return file;
}

std::string gif_header(uint16_t w, uint16_t h) {
  return "GIF89a" +
         std::string{static_cast<char>(w), static_cast<char>(w >> 8), static_cast<char>(h),
                     static_cast<char>(h >> 8)} +
         std::string("\0\0\0", 3);
}

TEST_F(Atlases, PicturesAreJudgedOnTheHeaderAlone) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* refusal;  // a part of the error, or null when the file passes
  } cases[] = {
      {"huge.png", png_header(30000, 30000), "30000 x 30000 pixels is refused"},
      {"tall.png", png_header(8192, 8193), "8192 x 8193"},
      {"empty.png", png_header(0, 16), "0 x 16"},
      {"largest.png", png_header(8192, 8192), nullptr},
      {"cut.png", png_header(16, 16).substr(0, 20), "header is missing or cut short"},
      {"signature.png", png_header(16, 16).substr(0, 8), "header is missing or cut short"},
      {"bmp.png", bmp_header(30000, 30000), "not a PNG picture: atlases are PNG files"},
      {"gif.png", gif_header(65535, 65535), "not a PNG picture: atlases are PNG files"},
      {"nothing.png", "", "not a PNG picture: atlases are PNG files"},
  };
  for (const Case& c : cases) {
    const std::string error = png_size_error(c.name, c.bytes);
    if (!c.refusal) {
      EXPECT_EQ(error, "") << c.name;
      continue;
    }
    EXPECT_EQ(error.rfind(std::string(c.name) + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
  }
}

// SDL's log lines for the length of a test.
class LogLines {
 public:
  LogLines() {
    lines().clear();
    SDL_LogGetOutputFunction(&old_output_, &old_data_);
    SDL_LogSetOutputFunction(
        [](void*, int, SDL_LogPriority, const char* m) { lines().push_back(m); }, nullptr);
  }
  ~LogLines() { SDL_LogSetOutputFunction(old_output_, old_data_); }
  static std::vector<std::string>& lines() {
    static std::vector<std::string> logged;
    return logged;
  }

 private:
  SDL_LogOutputFunction old_output_ = nullptr;
  void* old_data_ = nullptr;
};

TEST_F(Atlases, HugePictureIsRefusedBeforeDecodingAndTheLogNamesIt) {
  write_file(dir + "/huge.png", png_header(30000, 30000));
  AtlasCache cache(canvas.renderer(), dir);
  std::vector<std::string> logged;
  {
    const LogLines log;
    EXPECT_EQ(cache.texture("huge.png"), nullptr);
    logged = LogLines::lines();
  }
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find(dir + "/huge.png: a picture of 30000 x 30000"), std::string::npos)
      << logged[0];
}

// What is no PNG file is no atlas, even where a decoder would take it: a picture of another
// format (here a true BMP, which SDL_image reads), a pipe that would wait for a writer, a device
// that never ends, a folder.
TEST_F(Atlases, OnlyAPngFileBecomesAnAtlas) {
  SDL_Surface* bmp = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(bmp, nullptr, SDL_MapRGBA(bmp->format, 255, 0, 0, 255));
  ASSERT_EQ(SDL_SaveBMP(bmp, (dir + "/atlas_menu.png").c_str()), 0);
  SDL_FreeSurface(bmp);
  ASSERT_EQ(::mkfifo((dir + "/pipe.png").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", dir + "/zero.png");
  std::filesystem::create_directory(dir + "/folder.png");
  const struct {
    const char* name;
    const char* reason;
  } cases[] = {
      {"atlas_menu.png", ": not a PNG picture: atlases are PNG files"},
      {"pipe.png", ":0: is not a regular file"},
      {"zero.png", ":0: is not a regular file"},
      {"folder.png", ":0: is a directory, not a file"},
  };
  AtlasCache cache(canvas.renderer(), dir);
  for (const auto& c : cases) {
    std::vector<std::string> logged;
    {
      const LogLines log;
      EXPECT_EQ(cache.texture(c.name), nullptr) << c.name;
      logged = LogLines::lines();
    }
    ASSERT_EQ(logged.size(), 1u) << c.name;
    EXPECT_NE(logged[0].find(dir + "/" + c.name + c.reason), std::string::npos) << logged[0];
  }
  EXPECT_EQ(colour(cache.texture("red.png")), kRed);
}

// Every decoded surface and every texture is SDL's memory: when the caches are gone, SDL holds
// no more of it than before, whether a decode was under way, finished or never begun.
TEST_F(Atlases, GoingAwayWithDecodesUnderWayFreesEverySurface) {
  const int before = SDL_GetNumAllocations();
  {
    AtlasCache cache(canvas.renderer(), dir);
    cache.preload({"red.png", "green.png", "blue.png"});
  }
  {
    AtlasCache cache(canvas.renderer(), dir);
    cache.adopt(decode_atlases(dir, {"red.png"}));
    cache.preload({"red.png", "green.png", "blue.png"});
    cache.upload_ready();
  }
  {
    AtlasCache cache(canvas.renderer(), dir);
    cache.preload({"red.png", "green.png", "blue.png"});
    ASSERT_NE(cache.texture("green.png"), nullptr);
  }
  EXPECT_EQ(SDL_GetNumAllocations(), before);
}

TEST_F(Atlases, SpriteOfAnAtlasStillDecodingIsDrawn) {
  rt::SpriteRegistry sprites;
  const rt::SpriteId blue =
      sprites.add({"blue", 1, 8, 8, 0, 0, 0, 0, 8, 8, rt::ShapeKind::Box, dir + "/blue.png", 0, 0});
  Canvas screen{kScreenWidth, kScreenHeight};
  Renderer renderer(screen.renderer(), sprites, std::string(UPDRAFT_DEFAULT_ASSET_DIR) + "/fonts");
  renderer.atlases().preload({dir + "/red.png", dir + "/green.png", dir + "/blue.png"});
  rt::DrawList list;
  list.camera = {0, 0, 480, 800, 0};
  list.add_sprite(rt::SpriteCmd::make(blue, 0, 100, 200, 1, 1, 0, rt::colour::white, 1));
  renderer.draw(list, fit_letterbox(kScreenWidth, kScreenHeight));
  SDL_RenderPresent(screen.renderer());
  EXPECT_EQ(screen.rgb(104, 204), kBlue);
  EXPECT_EQ(screen.rgb(110, 204), 0u);
}

// The first frame draws straight from the atlases, and only an atlas the cache found fully
// opaque may hide what lies under its layer: one clear pixel anywhere, even the last, is enough
// for it not to. A picture without an alpha channel is opaque by its format.
TEST_F(Atlases, OnlyAnAtlasWithNoPixelLettingThroughIsOpaque) {
  struct Case {
    const char* name;
    Uint32 format;
    int clear_x, clear_y;  // a pixel of alpha 254, or none when negative
    bool opaque;
  } cases[] = {
      {"solid.png", SDL_PIXELFORMAT_RGBA32, -1, -1, true},
      {"rgb.png", SDL_PIXELFORMAT_RGB24, -1, -1, true},
      {"first.png", SDL_PIXELFORMAT_RGBA32, 0, 0, false},
      {"last.png", SDL_PIXELFORMAT_RGBA32, 15, 15, false},
  };
  AtlasCache cache(canvas.renderer(), dir);
  for (const Case& c : cases) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 20, 30, 255));
    if (c.clear_x >= 0) {
      const SDL_Rect pixel{c.clear_x, c.clear_y, 1, 1};
      SDL_FillRect(s, &pixel, SDL_MapRGBA(s->format, 10, 20, 30, 254));
    }
    SDL_Surface* saved = SDL_ConvertSurfaceFormat(s, c.format, 0);
    ASSERT_EQ(IMG_SavePNG(saved, (dir + "/" + c.name).c_str()), 0);
    SDL_FreeSurface(saved);
    SDL_FreeSurface(s);
    EXPECT_FALSE(cache.opaque(c.name)) << c.name << ": not yet a texture";
    ASSERT_NE(cache.texture(c.name), nullptr) << c.name;
    EXPECT_EQ(cache.opaque(c.name), c.opaque) << c.name;
  }
  cache.retain({});
  EXPECT_FALSE(cache.opaque("solid.png")) << "freed";
}

// The atlas names a sprite folder holds may not climb out of it, even to a file that exists.
TEST_F(Atlases, AnAtlasNamedOutsideTheFolderIsNotRead) {
  std::filesystem::create_directories(dir + "/sprites");
  AtlasCache cache(canvas.renderer(), dir + "/sprites");
  EXPECT_EQ(cache.texture("../blue.png"), nullptr);
  EXPECT_EQ(cache.texture(dir + "/blue.png"), nullptr);
}

// A sprite whose frames reach past the edge of its 1024 x 1024 atlas is not drawn at all, rather
// than drawn from whatever lies beyond.
TEST_F(Atlases, ASpriteReachingPastItsAtlasIsNotDrawn) {
  rt::SpriteRegistry sprites;
  const rt::SpriteId wide = sprites.add(
      {"wide", 2, 600, 8, 0, 0, 0, 0, 600, 8, rt::ShapeKind::Box, dir + "/blue.png", 0, 0});
  const rt::SpriteId low = sprites.add(
      {"low", 1, 8, 8, 0, 0, 0, 0, 8, 8, rt::ShapeKind::Box, dir + "/blue.png", 0, 1020});
  const rt::SpriteId fits = sprites.add(
      {"fits", 1, 8, 8, 0, 0, 0, 0, 8, 8, rt::ShapeKind::Box, dir + "/blue.png", 1016, 1016});
  Canvas screen{kScreenWidth, kScreenHeight};
  Renderer renderer(screen.renderer(), sprites, std::string(UPDRAFT_DEFAULT_ASSET_DIR) + "/fonts");
  rt::DrawList list;
  list.camera = {0, 0, 480, 800, 0};
  for (const auto& [id, y] : {std::pair{wide, 100}, std::pair{low, 200}, std::pair{fits, 300}}) {
    list.add_sprite(rt::SpriteCmd::make(id, 0, 100, y, 1, 1, 0, rt::colour::white, 1));
  }
  renderer.draw(list, fit_letterbox(kScreenWidth, kScreenHeight));
  SDL_RenderPresent(screen.renderer());
  EXPECT_EQ(screen.rgb(104, 104), 0u);
  EXPECT_EQ(screen.rgb(104, 204), 0u);
  EXPECT_EQ(screen.rgb(104, 304), kBlue);
}

}  // namespace
}  // namespace updraft::sdl
