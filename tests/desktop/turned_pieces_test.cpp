// A turned sprite drawn from a quarter-turned copy of its piece, or by the cache of SDL's turned
// pictures, shows the very pixels SDL's software renderer gives it when it turns the sprite from
// its atlas itself, at every draw; where neither can stand in, nothing is drawn and SDL's path is
// kept.
#include "runtime/sdl/turned_pieces.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "runtime/sdl/turn_cache.h"

namespace updraft::sdl {
namespace {

constexpr int kAtlasW = 37, kAtlasH = 23;  // odd sides, so that a turn the wrong way shows
constexpr int kTargetW = 64, kTargetH = 48;

// A repeatable pattern of colours and alphas, every alpha from clear to opaque among them.
Uint32 noise(uint32_t* state) {
  *state = *state * 1664525u + 1013904223u;
  return *state;
}

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface make_atlas(Uint32 format, uint32_t seed) {
  Surface s(SDL_CreateRGBSurfaceWithFormat(0, kAtlasW, kAtlasH, 0, format), &SDL_FreeSurface);
  for (int y = 0; y < kAtlasH; ++y) {
    for (int x = 0; x < kAtlasW; ++x) {
      const Uint32 n = noise(&seed);
      const Uint8 a = (x + y) % 5 == 0 ? 0 : (x + y) % 5 == 1 ? 255 : static_cast<Uint8>(n >> 24);
      const Uint32 px = SDL_MapRGBA(s->format, static_cast<Uint8>(n), static_cast<Uint8>(n >> 8),
                                    static_cast<Uint8>(n >> 16), a);
      auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
      std::memcpy(row + x * s->format->BytesPerPixel, &px, s->format->BytesPerPixel);
    }
  }
  return s;
}

// A target surface with a software renderer on it, the surface filled with a pattern so that
// blending shows.
struct Target {
  SDL_Surface* surface;
  SDL_Renderer* renderer;

  explicit Target(Uint32 format) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, kTargetW, kTargetH, 0, format);
    uint32_t seed = 7;
    for (int y = 0; y < kTargetH; ++y) {
      auto* row =
          reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
      for (int x = 0; x < kTargetW; ++x) row[x] = noise(&seed);
    }
    renderer = SDL_CreateSoftwareRenderer(surface);
  }
  ~Target() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  Target(const Target&) = delete;
  Target& operator=(const Target&) = delete;

  // The colours drawn. The spare byte of a window's pixels is no colour, and SDL's blitters
  // write it or leave it as they go, so it is left out.
  std::vector<Uint8> pixels() const {
    SDL_RenderFlush(renderer);
    const auto* p = static_cast<const Uint8*>(surface->pixels);
    std::vector<Uint8> out(p, p + static_cast<size_t>(surface->pitch) * kTargetH);
    const SDL_PixelFormat* f = surface->format;
    if (f->BytesPerPixel == 4 && f->Amask == 0) {
      const Uint32 colour = f->Rmask | f->Gmask | f->Bmask;
      for (size_t i = 0; i + 4 <= out.size(); i += 4) {
        Uint32 px;
        std::memcpy(&px, &out[i], 4);
        px &= colour;
        std::memcpy(&out[i], &px, 4);
      }
    }
    return out;
  }
};

SDL_Texture* texture_of(SDL_Renderer* r, const Surface& atlas) {
  SDL_Texture* t =
      SDL_CreateTexture(r, atlas->format->format, SDL_TEXTUREACCESS_STATIC, atlas->w, atlas->h);
  if (!t)
    t = SDL_CreateTextureFromSurface(r, atlas.get());  // as the atlas cache does
  else
    SDL_UpdateTexture(t, nullptr, atlas->pixels, atlas->pitch);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

// One atlas on two targets alike: SDL turns sprites its own way on one, the code under test
// draws them on the other.
struct Pair {
  Target sdl, ours;
  SDL_Texture* a;  // on sdl
  SDL_Texture* b;  // on ours

  Pair(const Surface& atlas, Uint32 target_format)
      : sdl(target_format),
        ours(target_format),
        a(texture_of(sdl.renderer, atlas)),
        b(texture_of(ours.renderer, atlas)) {}
  ~Pair() {
    SDL_DestroyTexture(a);
    SDL_DestroyTexture(b);
  }
  Pair(const Pair&) = delete;
  Pair& operator=(const Pair&) = delete;

  void sdl_draws(const SDL_Rect& src, const SDL_FRect& dst, double angle, const SDL_FPoint& pivot,
                 int flip) const {
    SDL_RenderCopyExF(sdl.renderer, a, &src, &dst, angle, &pivot,
                      static_cast<SDL_RendererFlip>(flip));
  }
  bool same() const { return sdl.pixels() == ours.pixels(); }
};

struct Case {
  const char* name;
  SDL_Rect src;
  SDL_FRect dst;
  double angle;  // clockwise, as SDL takes it
  SDL_FPoint pivot;
  int flip;
};

constexpr int kBoth = SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL;

// The renderer draws a piece (p.dx, p.dy) into its frame with the frame's origin at (ox, oy)
// from the output point (x, y), scaled by k, at left = (p.dx - ox) k: its pivot is -left.
// First the quarter turns a turned piece stands in for, then those the cache draws.
const Case kCases[] = {
    {"quarter_turn", {3, 2, 11, 7}, {20, 15, 11, 7}, -90, {0, 0}, 0},
    {"pivot_inside", {3, 2, 11, 7}, {20, 15, 11, 7}, -90, {4, 3}, 0},
    {"piece_offset_into_its_frame", {5, 4, 9, 6}, {25, 18, 9, 6}, -90, {5, 4}, 0},
    {"pivot_on_half_pixels", {3, 2, 11, 7}, {20, 15, 11, 7}, -90, {4.5f, 3.5f}, 0},
    {"pivot_on_a_half_and_a_whole", {3, 2, 11, 7}, {20, 15, 11, 7}, -90, {4.5f, 3}, 0},
    {"pivot_off_the_grid", {3, 2, 11, 8}, {20, 15, 11, 8}, -90, {4.25f, 2.75f}, 0},
    {"pivot_outside_the_piece", {3, 2, 11, 7}, {20, 15, 11, 7}, -90, {-6, 12.5f}, 0},
    {"fractional_corner", {3, 2, 11, 7}, {20.6f, 15.3f, 11, 7}, -90, {0.6f, 0.3f}, 0},
    {"past_the_left_and_top", {3, 2, 11, 7}, {-3.7f, -2.2f, 11, 7}, -90, {4.5f, 4.5f}, 0},
    {"past_the_right_and_bottom", {3, 2, 11, 7}, {58, 44, 11, 7}, -90, {2, 2}, 0},
    {"size_cut_to_whole_pixels", {3, 2, 11, 7}, {20, 15, 11.9f, 7.5f}, -90, {0, 0}, 0},
    {"three_quarters_less_a_turn", {3, 2, 11, 7}, {20, 15, 11, 7}, 270, {3, 1}, 0},
    {"a_turn_and_a_quarter", {3, 2, 11, 7}, {20, 15, 11, 7}, -450, {3, 1}, 0},
    {"three_quarters_mirrored_both_ways", {3, 2, 11, 7}, {20, 15, 11, 7}, 90, {3, 1}, kBoth},
    {"the_same_the_other_way_round", {3, 2, 11, 7}, {20, 15, 11, 7}, -270, {3, 1}, kBoth},
    {"one_pixel", {36, 22, 1, 1}, {30, 30, 1, 1}, -90, {0, 0}, 0},
    {"one_column", {0, 0, 1, 23}, {30, 10, 1, 23}, -90, {0.5f, 11.5f}, 0},
    {"one_row_at_the_atlas_edge", {0, 22, 37, 1}, {10, 30, 37, 1}, -90, {18.5f, 0.5f}, 0},
    {"rock_tilted_back", {3, 2, 11, 7}, {20, 15, 11, 7}, -84, {5.5f, 3.5f}, 0},
    {"rock_tilted_on", {3, 2, 11, 8}, {20, 15, 11, 8}, -96, {5, 4}, 0},
    {"any_angle", {5, 4, 9, 6}, {25, 18, 9, 6}, 37.5, {4.25f, 2.75f}, 0},
    {"turns_on", {5, 4, 9, 6}, {25, 18, 9, 6}, 37.5 + 3 * 360, {4.25f, 2.75f}, 0},
    {"turns_back", {3, 2, 11, 8}, {20, 15, 11, 8}, -96 - 2 * 360, {5, 4}, 0},
    {"nearly_a_quarter", {3, 2, 11, 7}, {20, 15, 11, 7}, -89.5, {0, 0}, 0},
    {"tilted_coin_scaled", {0, 0, 16, 16}, {20, 15, 15.76f, 15.76f}, -277.357, {7.88f, 7.88f}, 0},
    {"tilted_at_the_atlas_corner", {21, 7, 16, 16}, {20, 15, 16, 16}, 33, {8, 8}, 0},
    {"letterboxed_down", {3, 2, 11, 7}, {20, 15, 6.6f, 4.2f}, -84, {3.3f, 2.1f}, 0},
    {"quarter_letterboxed_down", {3, 2, 11, 7}, {20, 15, 6.6f, 4.2f}, -90, {0, 0}, 0},
    {"scaled_up", {3, 2, 11, 7}, {20, 15, 16.5f, 10.5f}, 6, {0, 0}, 0},
    {"quarter_scaled_up", {3, 2, 11, 7}, {20, 15, 16.5f, 10.5f}, -90, {0, 0}, 0},
    {"quarter_scaled", {3, 2, 11, 7}, {20, 15, 13, 9}, -90, {2, 2}, 0},
    {"mirrored_across", {3, 2, 11, 7}, {20, 15, 11, 7}, -84, {5, 3}, SDL_FLIP_HORIZONTAL},
    {"mirrored_up_and_down", {3, 2, 11, 7}, {20, 15, 11, 7}, -96, {5, 3}, SDL_FLIP_VERTICAL},
    {"mirrored_both_ways", {3, 2, 11, 7}, {20, 15, 11, 7}, 10, {5, 3}, kBoth},
    {"upright_mirrored", {3, 2, 11, 7}, {20, 15, 11, 7}, 0, {5, 3}, SDL_FLIP_HORIZONTAL},
    {"clockwise_quarter", {3, 2, 11, 7}, {20, 15, 11, 7}, 90, {0, 0}, 0},
    {"half_turn", {3, 2, 11, 7}, {20, 15, 11, 7}, 180, {4.5f, 3}, 0},
    {"quarter_mirrored_across", {3, 2, 11, 7}, {20, 15, 11, 7}, -90, {0, 0}, SDL_FLIP_HORIZONTAL},
    {"quarter_mirrored_up_and_down",
     {3, 2, 11, 7},
     {20, 15, 11, 7},
     -90,
     {2, 2},
     SDL_FLIP_VERTICAL},
    {"quarter_mirrored_both_ways", {3, 2, 11, 7}, {20, 15, 11, 7}, -90, {0, 0}, kBoth},
};

struct Setting {
  const char* name;
  Uint32 atlas_format;   // the decoder's RGBA, the renderer's own ARGB, or RGB without alpha
  Uint32 target_format;  // the memory canvas's, or the window's
  SDL_Color mod;
  bool clipped;
};

const Setting kSettings[] = {
    {"decoded_rgba_on_canvas",
     SDL_PIXELFORMAT_RGBA32,
     SDL_PIXELFORMAT_RGBA32,
     {255, 255, 255, 255},
     false},
    {"decoded_rgba_on_window",
     SDL_PIXELFORMAT_RGBA32,
     SDL_PIXELFORMAT_RGB888,
     {255, 255, 255, 255},
     false},
    {"tinted_and_faded",
     SDL_PIXELFORMAT_RGBA32,
     SDL_PIXELFORMAT_RGB888,
     {200, 120, 40, 128},
     false},
    {"faded_on_canvas", SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGBA32, {255, 255, 255, 77}, false},
    {"clipped", SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGB888, {255, 255, 255, 255}, true},
    {"argb_atlas", SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888, {90, 255, 160, 200}, false},
    {"opaque_rgb_atlas",
     SDL_PIXELFORMAT_RGB24,
     SDL_PIXELFORMAT_RGB888,
     {255, 255, 255, 255},
     false},
};

class TurnedPiecePixels : public ::testing::TestWithParam<Setting> {};

void prepare(const Setting& s, SDL_Renderer* r, SDL_Texture* t) {
  SDL_SetTextureColorMod(t, s.mod.r, s.mod.g, s.mod.b);
  SDL_SetTextureAlphaMod(t, s.mod.a);
  const SDL_Rect clip{14, 9, 23, 17};
  if (s.clipped) SDL_RenderSetClipRect(r, &clip);
}

// Three draws of each sprite: the first, which the cache leaves to SDL's own turn of the piece,
// the second, whose picture it takes, and a third somewhere else, which blends that picture.
TEST_P(TurnedPiecePixels, MatchSdlsOwnTurnAtEveryDraw) {
  const Setting& s = GetParam();
  const Surface atlas = make_atlas(s.atlas_format, 11);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Pair pair(atlas, s.target_format);
    prepare(s, pair.sdl.renderer, pair.a);
    prepare(s, pair.ours.renderer, pair.b);
    const std::vector<Uint8> before = pair.ours.pixels();
    TurnedPieces turned(pair.ours.renderer);
    const auto flip = static_cast<SDL_RendererFlip>(c.flip);
    const SDL_FRect moved{c.dst.x + 7.6f, c.dst.y - 3.3f, c.dst.w, c.dst.h};
    for (const SDL_FRect& dst : {c.dst, c.dst, moved}) {
      ASSERT_TRUE(turned.copy(pair.b, c.src, dst, c.angle, c.pivot, flip));
      pair.sdl_draws(c.src, dst, c.angle, c.pivot, c.flip);
      EXPECT_TRUE(pair.same());
    }
    // Every case shows something, unless the clip keeps it out.
    EXPECT_TRUE(s.clipped || pair.ours.pixels() != before);
  }
}

INSTANTIATE_TEST_SUITE_P(Settings, TurnedPiecePixels, ::testing::ValuesIn(kSettings),
                         [](const auto& info) { return std::string(info.param.name); });

// A sprite that is its whole atlas is turned by SDL in the atlas's own format when that has
// alpha, and blends differently from the copy's: the copy stands in only when the two formats
// are one, or when SDL converts the atlas anyway.
TEST(TurnedPieces, WholeAtlasStandsInOnlyWhereSdlTurnsItInTheCopysFormat) {
  const struct {
    Uint32 format;
    bool stands_in;
  } formats[] = {{SDL_PIXELFORMAT_RGBA32, false},
                 {SDL_PIXELFORMAT_ARGB8888, true},
                 {SDL_PIXELFORMAT_RGB24, true}};
  const SDL_Rect whole{0, 0, kAtlasW, kAtlasH};
  const SDL_FRect dst{5, 40, kAtlasW, kAtlasH};
  const SDL_FPoint pivot{0, 0};
  for (const auto& f : formats) {
    SCOPED_TRACE(SDL_GetPixelFormatName(f.format));
    for (const double angle : {-90.0, 30.0}) {
      SCOPED_TRACE(angle);
      Pair pair(make_atlas(f.format, 5), SDL_PIXELFORMAT_RGB888);
      SDL_SetTextureAlphaMod(pair.a, 150);
      SDL_SetTextureAlphaMod(pair.b, 150);
      const std::vector<Uint8> before = pair.ours.pixels();
      TurnedPieces turned(pair.ours.renderer);
      ASSERT_EQ(turned.copy(pair.b, whole, dst, angle, pivot, SDL_FLIP_NONE), f.stands_in);
      if (f.stands_in) pair.sdl_draws(whole, dst, angle, pivot, 0);
      EXPECT_TRUE(f.stands_in ? pair.same() : pair.ours.pixels() == before);
    }
  }
}

// Under a renderer scale, or with another blend mode, SDL's turn does more than a plain copy
// would; and no other renderer needs the copies.
TEST(TurnedPieces, KeepsOffWhereSdlsTurnDoesMore) {
  const SDL_Rect src{3, 2, 11, 7};
  const SDL_FRect dst{20, 15, 11, 7};
  const SDL_FPoint pivot{0, 0};
  Target target(SDL_PIXELFORMAT_RGB888);
  SDL_Texture* t = texture_of(target.renderer, make_atlas(SDL_PIXELFORMAT_RGBA32, 3));
  const std::vector<Uint8> before = target.pixels();
  TurnedPieces turned(target.renderer);
  for (const double angle : {-90.0, 30.0}) {
    SCOPED_TRACE(angle);
    SDL_RenderSetScale(target.renderer, 2, 2);
    EXPECT_FALSE(turned.copy(t, src, dst, angle, pivot, SDL_FLIP_NONE));
    SDL_RenderSetScale(target.renderer, 1, 1);
    for (const SDL_BlendMode mode : {SDL_BLENDMODE_NONE, SDL_BLENDMODE_ADD, SDL_BLENDMODE_MOD}) {
      SDL_SetTextureBlendMode(t, mode);
      EXPECT_FALSE(turned.copy(t, src, dst, angle, pivot, SDL_FLIP_NONE)) << mode;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    EXPECT_FALSE(TurnedPieces(nullptr).copy(t, src, dst, angle, pivot, SDL_FLIP_NONE));
  }
  EXPECT_TRUE(target.pixels() == before);
  EXPECT_TRUE(turned.copy(t, src, dst, -90, pivot, SDL_FLIP_NONE));
  SDL_DestroyTexture(t);
}

// Each piece of an atlas has copies of its own, kept for the next draw.
TEST(TurnedPieces, EachPieceDrawsItsOwnPixels) {
  const SDL_Rect pieces[] = {{3, 2, 11, 7}, {20, 5, 11, 7}, {3, 2, 11, 7}, {3, 2, 7, 11}};
  const SDL_FPoint pivot{2, 1};
  Pair pair(make_atlas(SDL_PIXELFORMAT_RGBA32, 9), SDL_PIXELFORMAT_RGB888);
  TurnedPieces turned(pair.ours.renderer);
  for (const double angle : {-90.0, -70.0}) {
    float x = 2;
    for (const SDL_Rect& p : pieces) {
      const SDL_FRect dst{x, angle == -90 ? 20.0f : 34.0f, static_cast<float>(p.w),
                          static_cast<float>(p.h)};
      ASSERT_TRUE(turned.copy(pair.b, p, dst, angle, pivot, SDL_FLIP_NONE));
      pair.sdl_draws(p, dst, angle, pivot, 0);
      x += 14;
    }
  }
  EXPECT_TRUE(pair.same());
}

// Past its budget the cache lets the least recently drawn pictures go, and a picture let go is
// a key seen afresh: SDL turns it again, and the cache takes it the next time.
TEST(TurnCache, KeepsTheMostRecentPicturesWithinItsBudget) {
  const SDL_Rect src{3, 2, 11, 7};
  const SDL_FRect dst{10, 10, 660, 420};  // about 1.7 MB turned: two fit the budget, not three
  const SDL_FPoint pivot{330, 210};
  Target target(SDL_PIXELFORMAT_RGB888);
  SDL_Texture* t = texture_of(target.renderer, make_atlas(SDL_PIXELFORMAT_RGBA32, 4));
  TurnCache cache(target.renderer);
  // Draws the sprite at the angle and says whether the cache held its picture beforehand.
  const auto held = [&](double angle) {
    const bool was = cache.holds(t, src, dst, angle, pivot, SDL_FLIP_NONE);
    EXPECT_TRUE(cache.copy(t, src, dst, angle, pivot, SDL_FLIP_NONE)) << angle;
    return was;
  };
  for (const double a : {10, 12, 14, 16, 18}) {
    EXPECT_FALSE(held(a)) << a;
    EXPECT_FALSE(held(a)) << a;
    EXPECT_TRUE(cache.holds(t, src, dst, a, pivot, SDL_FLIP_NONE)) << a;
    EXPECT_LE(cache.held_bytes(), TurnCache::kBudget) << a;
  }
  EXPECT_GT(cache.held_bytes(), TurnCache::kBudget / 2);
  EXPECT_TRUE(held(18));
  EXPECT_TRUE(held(16));
  EXPECT_FALSE(held(10));  // let go long ago
  EXPECT_FALSE(held(10));  // taken again, which lets 18, drawn before 16, go
  EXPECT_TRUE(held(16));
  EXPECT_FALSE(held(18));
  SDL_DestroyTexture(t);
}

// A sprite that keeps turning comes back to its picture every whole turn, either way.
TEST(TurnCache, TakesAnAngleLessItsWholeTurns) {
  const SDL_Rect src{3, 2, 11, 8};
  const SDL_FPoint pivot{5.5f, 4};
  for (const double angle : {37.5, -84.0, 1234.5}) {
    SCOPED_TRACE(angle);
    Pair pair(make_atlas(SDL_PIXELFORMAT_RGBA32, 8), SDL_PIXELFORMAT_RGB888);
    TurnCache cache(pair.ours.renderer);
    const struct {
      double angle;
      float x;
      bool held;
    } draws[] = {{angle, 10, false},
                 {angle, 10, false},
                 {angle + 360, 24, true},
                 {angle - 720, 38, true},
                 {angle + 180, 38, false}};
    for (const auto& d : draws) {
      const SDL_FRect dst{d.x, 20, 11, 8};
      EXPECT_EQ(cache.holds(pair.b, src, dst, d.angle, pivot, SDL_FLIP_NONE), d.held) << d.angle;
      ASSERT_TRUE(cache.copy(pair.b, src, dst, d.angle, pivot, SDL_FLIP_NONE));
      pair.sdl_draws(src, dst, d.angle, pivot, 0);
    }
    EXPECT_TRUE(pair.same());
  }
}

// A piece whose pictures have been blended again as often as they were taken has its next
// keys taken the first time they are seen; until then, and for other pieces, the second time.
TEST(TurnCache, TakesAtOnceForPiecesWhosePicturesPay) {
  const SDL_Rect rock{3, 2, 11, 8}, other{20, 5, 11, 8};
  const SDL_FPoint pivot{5.5f, 4};
  Pair pair(make_atlas(SDL_PIXELFORMAT_RGBA32, 12), SDL_PIXELFORMAT_RGB888);
  TurnCache cache(pair.ours.renderer);
  float x = 2;
  // Draws the piece at the angle and says whether its picture is held afterwards.
  const auto held_after = [&](const SDL_Rect& piece, double angle) {
    const SDL_FRect dst{x, 20, 11, 8};
    x += 1.5f;
    EXPECT_TRUE(cache.copy(pair.b, piece, dst, angle, pivot, SDL_FLIP_NONE));
    pair.sdl_draws(piece, dst, angle, pivot, 0);
    return cache.holds(pair.b, piece, dst, angle, pivot, SDL_FLIP_NONE);
  };
  EXPECT_FALSE(held_after(rock, 10));
  EXPECT_TRUE(held_after(rock, 10));   // one taken
  EXPECT_FALSE(held_after(rock, 20));  // its picture not yet blended again
  EXPECT_TRUE(held_after(rock, 10));   // one blended again: the rock's pictures pay
  EXPECT_TRUE(held_after(rock, 30));
  EXPECT_FALSE(held_after(rock, 40));  // two taken, one blended again
  EXPECT_TRUE(held_after(rock, 30));
  EXPECT_TRUE(held_after(rock, 50));
  EXPECT_FALSE(held_after(other, 30));
  EXPECT_TRUE(pair.same());
}

// A piece whose pictures are taken and seldom blended again, such as a shot that turns as it
// flies, is left to SDL for a while, then tried again.
TEST(TurnCache, RestsPiecesWhosePicturesDoNotPay) {
  const SDL_Rect shot{3, 2, 11, 8};
  const SDL_FPoint pivot{5.5f, 4};
  Pair pair(make_atlas(SDL_PIXELFORMAT_RGBA32, 14), SDL_PIXELFORMAT_RGB888);
  TurnCache cache(pair.ours.renderer);
  double angle = 0.25;
  // Draws the shot twice at a new angle and says whether its picture is then held.
  const auto taken_at_the_second = [&]() {
    angle += 0.5;
    for (const float x : {12.0f, 30.0f}) {
      const SDL_FRect dst{x, 20, 11, 8};
      EXPECT_TRUE(cache.copy(pair.b, shot, dst, angle, pivot, SDL_FLIP_NONE));
      pair.sdl_draws(shot, dst, angle, pivot, 0);
    }
    return cache.holds(pair.b, shot, SDL_FRect{0, 0, 11, 8}, angle, pivot, SDL_FLIP_NONE);
  };
  for (size_t i = 0; i < TurnCache::kTrial; ++i) ASSERT_TRUE(taken_at_the_second()) << i;
  for (size_t i = 0; i + 1 < TurnCache::kRest; ++i) ASSERT_FALSE(taken_at_the_second()) << i;
  EXPECT_TRUE(taken_at_the_second());
  EXPECT_TRUE(pair.same());
}

// The pieces' copies count in the budget too, and go after the pictures.
TEST(TurnCache, KeepsPiecesCopiesWithinItsBudget) {
  constexpr int kSide = 512, kPiece = 64;  // 16 KB a copy; the budget holds 256 of them
  Surface atlas(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 0, SDL_PIXELFORMAT_RGBA32),
                &SDL_FreeSurface);
  SDL_FillRect(atlas.get(), nullptr, SDL_MapRGBA(atlas->format, 200, 100, 50, 180));
  Target target(SDL_PIXELFORMAT_RGB888);
  SDL_Texture* t = texture_of(target.renderer, atlas);
  TurnCache cache(target.renderer);
  const SDL_FRect dst{0, 0, kPiece, kPiece};
  const SDL_FPoint pivot{kPiece / 2.0f, kPiece / 2.0f};
  size_t most = 0;
  for (int y = 0; y + kPiece <= kSide; y += 8) {
    for (int x = 0; x + kPiece <= kSide; x += 16) {  // 57 rows of 29 pieces
      const SDL_Rect src{x, y, kPiece, kPiece};
      ASSERT_TRUE(cache.copy(t, src, dst, 10, pivot, SDL_FLIP_NONE));
      most = std::max(most, cache.held_bytes());
    }
  }
  EXPECT_LE(most, TurnCache::kBudget);
  EXPECT_GT(most, TurnCache::kBudget - kPiece * kPiece * 4);
  SDL_DestroyTexture(t);
}

// Only the part of a picture with any alpha is kept: blending clear pixels changes nothing. A
// piece drawn where its atlas is clear keeps nothing of its picture and draws nothing.
TEST(TurnCache, KeepsOnlyThePartOfAPictureThatShows) {
  Surface atlas = make_atlas(SDL_PIXELFORMAT_RGBA32, 6);
  const SDL_Rect clear_rows{0, 0, kAtlasW, 4};
  SDL_FillRect(atlas.get(), &clear_rows, 0);
  const SDL_Rect clear_columns{0, 0, 6, kAtlasH};
  SDL_FillRect(atlas.get(), &clear_columns, 0);
  const struct {
    const char* name;
    SDL_Rect src;
    bool shows;
  } pieces[] = {{"clear_margins", {0, 0, 20, 16}, true}, {"clear", {0, 0, 6, 4}, false}};
  for (const auto& p : pieces) {
    SCOPED_TRACE(p.name);
    Pair pair(atlas, SDL_PIXELFORMAT_RGB888);
    const std::vector<Uint8> before = pair.ours.pixels();
    TurnCache cache(pair.ours.renderer);
    const SDL_FRect dst{22, 17, static_cast<float>(p.src.w), static_cast<float>(p.src.h)};
    const SDL_FPoint pivot{p.src.w / 2.0f, p.src.h / 2.0f};
    const SDL_FRect moved{dst.x - 9.5f, dst.y + 6.2f, dst.w, dst.h};
    size_t copy_bytes = 0;  // what the first draw holds: the piece's copy alone
    for (const SDL_FRect& at : {dst, dst, moved}) {
      ASSERT_TRUE(cache.copy(pair.b, p.src, at, 40, pivot, SDL_FLIP_NONE));
      pair.sdl_draws(p.src, at, 40, pivot, 0);
      if (copy_bytes == 0) copy_bytes = cache.held_bytes();
    }
    ASSERT_TRUE(cache.holds(pair.b, p.src, dst, 40, pivot, SDL_FLIP_NONE));
    EXPECT_TRUE(pair.same());
    EXPECT_EQ(pair.ours.pixels() != before, p.shows);
    const SDL_Rect box = sdl_turned_box(p.src.w, p.src.h, 40, pivot);
    const size_t picture_bytes = cache.held_bytes() - copy_bytes;
    const size_t box_bytes = static_cast<size_t>(box.w * box.h) * 4;
    EXPECT_LT(picture_bytes, p.shows ? box_bytes / 2 + 1024 : 1024);
  }
}

// A forgotten atlas's copies are made afresh: an atlas freed and decoded again may come back at
// the old one's address with other pixels.
TEST(TurnedPieces, ForgottenAtlasIsTurnedAfresh) {
  const Surface first = make_atlas(SDL_PIXELFORMAT_RGBA32, 1);
  const Surface second = make_atlas(SDL_PIXELFORMAT_RGBA32, 2);
  const SDL_Rect src{3, 2, 11, 7};
  const SDL_FRect dst{20, 15, 11, 7};
  const SDL_FPoint pivot{0, 0};
  for (const double angle : {-90.0, 25.0}) {
    SCOPED_TRACE(angle);
    Pair pair(first, SDL_PIXELFORMAT_RGB888);
    SDL_Texture* a2 = texture_of(pair.sdl.renderer, second);
    TurnedPieces turned(pair.ours.renderer);
    ASSERT_TRUE(turned.copy(pair.b, src, dst, angle, pivot, SDL_FLIP_NONE));
    ASSERT_TRUE(turned.copy(pair.b, src, dst, angle, pivot, SDL_FLIP_NONE));
    SDL_UpdateTexture(pair.b, nullptr, second->pixels, second->pitch);
    turned.forget(pair.b);
    ASSERT_TRUE(turned.copy(pair.b, src, dst, angle, pivot, SDL_FLIP_NONE));
    pair.sdl_draws(src, dst, angle, pivot, 0);
    pair.sdl_draws(src, dst, angle, pivot, 0);
    SDL_RenderCopyExF(pair.sdl.renderer, a2, &src, &dst, angle, &pivot, SDL_FLIP_NONE);
    EXPECT_TRUE(pair.same());
    SDL_DestroyTexture(a2);
  }
}

}  // namespace
}  // namespace updraft::sdl
