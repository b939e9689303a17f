// A sprite drawn from a quarter-turned copy of its piece shows the very pixels SDL's software
// renderer gives it when it turns the sprite itself, wherever the copy stands in; where it
// cannot (other turns, mirrors, scales), it draws nothing and says so, and SDL's path is kept.
#include "runtime/sdl/turned_pieces.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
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

SDL_Surface* make_atlas(Uint32 format, uint32_t seed) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kAtlasW, kAtlasH, 0, format);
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

  std::vector<Uint8> pixels() const {
    SDL_RenderFlush(renderer);
    const auto* p = static_cast<const Uint8*>(surface->pixels);
    return {p, p + static_cast<size_t>(surface->pitch) * kTargetH};
  }
};

SDL_Texture* texture_of(SDL_Renderer* r, SDL_Surface* atlas) {
  SDL_Texture* t =
      SDL_CreateTexture(r, atlas->format->format, SDL_TEXTUREACCESS_STATIC, atlas->w, atlas->h);
  if (!t)
    t = SDL_CreateTextureFromSurface(r, atlas);  // as the atlas cache does
  else
    SDL_UpdateTexture(t, nullptr, atlas->pixels, atlas->pitch);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

struct Case {
  const char* name;
  SDL_Rect src;
  SDL_FRect dst;
  double angle;  // clockwise, as SDL takes it
  SDL_FPoint pivot;
  int flip;
  bool stands_in;
};

constexpr int kBoth = SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL;

// The renderer draws a piece (p.dx, p.dy) into its frame with the frame's origin at (ox, oy)
// from the output point (x, y), scaled by k, at left = (p.dx - ox) k: its pivot is -left.
const Case kCases[] = {
    {"quarter_turn", {3, 2, 11, 7}, {20, 15, 11, 7}, -90, {0, 0}, 0, true},
    {"pivot_inside", {3, 2, 11, 7}, {20, 15, 11, 7}, -90, {4, 3}, 0, true},
    {"piece_offset_into_its_frame", {5, 4, 9, 6}, {25, 18, 9, 6}, -90, {5, 4}, 0, true},
    {"pivot_on_half_pixels", {3, 2, 11, 7}, {20, 15, 11, 7}, -90, {4.5f, 3.5f}, 0, true},
    {"pivot_on_a_half_and_a_whole", {3, 2, 11, 7}, {20, 15, 11, 7}, -90, {4.5f, 3}, 0, true},
    {"pivot_off_the_grid", {3, 2, 11, 8}, {20, 15, 11, 8}, -90, {4.25f, 2.75f}, 0, true},
    {"pivot_outside_the_piece", {3, 2, 11, 7}, {20, 15, 11, 7}, -90, {-6, 12.5f}, 0, true},
    {"fractional_corner", {3, 2, 11, 7}, {20.6f, 15.3f, 11, 7}, -90, {0.6f, 0.3f}, 0, true},
    {"past_the_left_and_top", {3, 2, 11, 7}, {-3.7f, -2.2f, 11, 7}, -90, {4.5f, 4.5f}, 0, true},
    {"past_the_right_and_bottom", {3, 2, 11, 7}, {58, 44, 11, 7}, -90, {2, 2}, 0, true},
    {"size_cut_to_whole_pixels", {3, 2, 11, 7}, {20, 15, 11.9f, 7.5f}, -90, {0, 0}, 0, true},
    {"three_quarters_less_a_turn", {3, 2, 11, 7}, {20, 15, 11, 7}, 270, {3, 1}, 0, true},
    {"a_turn_and_a_quarter", {3, 2, 11, 7}, {20, 15, 11, 7}, -450, {3, 1}, 0, true},
    {"three_quarters_mirrored_both_ways", {3, 2, 11, 7}, {20, 15, 11, 7}, 90, {3, 1}, kBoth, true},
    {"the_same_the_other_way_round", {3, 2, 11, 7}, {20, 15, 11, 7}, -270, {3, 1}, kBoth, true},
    {"one_pixel", {36, 22, 1, 1}, {30, 30, 1, 1}, -90, {0, 0}, 0, true},
    {"one_column", {0, 0, 1, 23}, {30, 10, 1, 23}, -90, {0.5f, 11.5f}, 0, true},
    {"one_row_at_the_atlas_edge", {0, 22, 37, 1}, {10, 30, 37, 1}, -90, {18.5f, 0.5f}, 0, true},
    {"scaled_up", {3, 2, 11, 7}, {20, 15, 16.5f, 10.5f}, -90, {0, 0}, 0, false},
    {"letterboxed_down", {3, 2, 11, 7}, {20, 15, 6.6f, 4.2f}, -90, {0, 0}, 0, false},
    {"clockwise_quarter", {3, 2, 11, 7}, {20, 15, 11, 7}, 90, {0, 0}, 0, false},
    {"half_turn", {3, 2, 11, 7}, {20, 15, 11, 7}, 180, {0, 0}, 0, false},
    {"quarter_mirrored_across",
     {3, 2, 11, 7},
     {20, 15, 11, 7},
     -90,
     {0, 0},
     SDL_FLIP_HORIZONTAL,
     false},
    {"quarter_mirrored_up_and_down",
     {3, 2, 11, 7},
     {20, 15, 11, 7},
     -90,
     {0, 0},
     SDL_FLIP_VERTICAL,
     false},
    {"quarter_mirrored_both_ways", {3, 2, 11, 7}, {20, 15, 11, 7}, -90, {0, 0}, kBoth, false},
    {"nearly_a_quarter", {3, 2, 11, 7}, {20, 15, 11, 7}, -89.5, {0, 0}, 0, false},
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

TEST_P(TurnedPiecePixels, MatchSdlsOwnTurnWhereverTheCopyStandsIn) {
  const Setting& s = GetParam();
  SDL_Surface* atlas = make_atlas(s.atlas_format, 11);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Target sdl(s.target_format), ours(s.target_format);
    SDL_Texture* a = texture_of(sdl.renderer, atlas);
    SDL_Texture* b = texture_of(ours.renderer, atlas);
    prepare(s, sdl.renderer, a);
    prepare(s, ours.renderer, b);
    const std::vector<Uint8> before = ours.pixels();
    TurnedPieces turned(ours.renderer);
    const auto flip = static_cast<SDL_RendererFlip>(c.flip);
    ASSERT_EQ(turned.copy(b, c.src, c.dst, c.angle, c.pivot, flip), c.stands_in);
    if (c.stands_in) {
      SDL_RenderCopyExF(sdl.renderer, a, &c.src, &c.dst, c.angle, &c.pivot, flip);
      EXPECT_TRUE(sdl.pixels() == ours.pixels());
      // Every case shows something, unless the clip keeps it out.
      EXPECT_TRUE(s.clipped || ours.pixels() != before);
    } else {
      EXPECT_TRUE(ours.pixels() == before);
    }
    SDL_DestroyTexture(a);
    SDL_DestroyTexture(b);
  }
  SDL_FreeSurface(atlas);
}

// Sprites no turned piece stands in for: SDL draws a key the first time it is seen, the cache
// takes SDL's picture the second time and blends it again at the third, somewhere else.
const Case kOtherTurns[] = {
    {"rock_tilted_back", {3, 2, 11, 7}, {20, 15, 11, 7}, -84, {5.5f, 3.5f}, 0, true},
    {"rock_tilted_on", {3, 2, 11, 8}, {20, 15, 11, 8}, -96, {5, 4}, 0, true},
    {"any_angle", {5, 4, 9, 6}, {25, 18, 9, 6}, 37.5, {4.25f, 2.75f}, 0, true},
    {"spinning_scaled_coin",
     {0, 0, 16, 16},
     {20, 15, 15.76f, 15.76f},
     -277.357,
     {7.88f, 7.88f},
     0,
     true},
    {"letterboxed_down", {3, 2, 11, 7}, {20, 15, 6.6f, 4.2f}, -84, {3.3f, 2.1f}, 0, true},
    {"scaled_up", {3, 2, 11, 7}, {20, 15, 16.5f, 10.5f}, 6, {0, 0}, 0, true},
    {"mirrored_across", {3, 2, 11, 7}, {20, 15, 11, 7}, -84, {5, 3}, SDL_FLIP_HORIZONTAL, true},
    {"mirrored_up_and_down", {3, 2, 11, 7}, {20, 15, 11, 7}, -96, {5, 3}, SDL_FLIP_VERTICAL, true},
    {"mirrored_both_ways", {3, 2, 11, 7}, {20, 15, 11, 7}, 10, {5, 3}, kBoth, true},
    {"upright_mirrored", {3, 2, 11, 7}, {20, 15, 11, 7}, 0, {5, 3}, SDL_FLIP_HORIZONTAL, true},
    {"clockwise_quarter", {3, 2, 11, 7}, {20, 15, 11, 7}, 90, {0, 0}, 0, true},
    {"half_turn", {3, 2, 11, 7}, {20, 15, 11, 7}, 180, {4.5f, 3}, 0, true},
    {"quarter_mirrored", {3, 2, 11, 7}, {20, 15, 11, 7}, -90, {2, 2}, SDL_FLIP_VERTICAL, true},
    {"quarter_scaled", {3, 2, 11, 7}, {20, 15, 13, 9}, -90, {2, 2}, 0, true},
};

TEST_P(TurnedPiecePixels, OtherTurnsMatchSdlsOwnFromTheSecondDraw) {
  const Setting& s = GetParam();
  SDL_Surface* atlas = make_atlas(s.atlas_format, 13);
  for (const Case& c : kOtherTurns) {
    SCOPED_TRACE(c.name);
    Target sdl(s.target_format), ours(s.target_format);
    SDL_Texture* a = texture_of(sdl.renderer, atlas);
    SDL_Texture* b = texture_of(ours.renderer, atlas);
    prepare(s, sdl.renderer, a);
    prepare(s, ours.renderer, b);
    TurnedPieces turned(ours.renderer);
    const auto flip = static_cast<SDL_RendererFlip>(c.flip);
    const SDL_FRect moved{c.dst.x + 7.6f, c.dst.y - 3.3f, c.dst.w, c.dst.h};
    ASSERT_FALSE(turned.copy(b, c.src, c.dst, c.angle, c.pivot, flip));
    SDL_RenderCopyExF(ours.renderer, b, &c.src, &c.dst, c.angle, &c.pivot, flip);
    ASSERT_TRUE(turned.copy(b, c.src, c.dst, c.angle, c.pivot, flip));
    ASSERT_TRUE(turned.copy(b, c.src, moved, c.angle, c.pivot, flip));
    SDL_RenderCopyExF(sdl.renderer, a, &c.src, &c.dst, c.angle, &c.pivot, flip);
    SDL_RenderCopyExF(sdl.renderer, a, &c.src, &c.dst, c.angle, &c.pivot, flip);
    SDL_RenderCopyExF(sdl.renderer, a, &c.src, &moved, c.angle, &c.pivot, flip);
    EXPECT_TRUE(sdl.pixels() == ours.pixels());
    SDL_DestroyTexture(a);
    SDL_DestroyTexture(b);
  }
  SDL_FreeSurface(atlas);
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
    SDL_Surface* atlas = make_atlas(f.format, 5);
    Target sdl(SDL_PIXELFORMAT_RGB888), ours(SDL_PIXELFORMAT_RGB888);
    SDL_Texture* a = texture_of(sdl.renderer, atlas);
    SDL_Texture* b = texture_of(ours.renderer, atlas);
    SDL_SetTextureAlphaMod(a, 150);
    SDL_SetTextureAlphaMod(b, 150);
    TurnedPieces turned(ours.renderer);
    ASSERT_EQ(turned.copy(b, whole, dst, -90, pivot, SDL_FLIP_NONE), f.stands_in);
    if (f.stands_in) {
      SDL_RenderCopyExF(sdl.renderer, a, &whole, &dst, -90, &pivot, SDL_FLIP_NONE);
      EXPECT_TRUE(sdl.pixels() == ours.pixels());
    }
    SDL_DestroyTexture(a);
    SDL_DestroyTexture(b);
    SDL_FreeSurface(atlas);
  }
}

// Under a renderer scale, or with another blend mode, SDL's turn does more than the plain copy
// would; and no other renderer needs the copy.
TEST(TurnedPieces, KeepsOffWhereSdlsTurnDoesMore) {
  SDL_Surface* atlas = make_atlas(SDL_PIXELFORMAT_RGBA32, 3);
  const SDL_Rect src{3, 2, 11, 7};
  const SDL_FRect dst{20, 15, 11, 7};
  const SDL_FPoint pivot{0, 0};
  Target target(SDL_PIXELFORMAT_RGB888);
  SDL_Texture* t = texture_of(target.renderer, atlas);
  TurnedPieces turned(target.renderer);
  SDL_RenderSetScale(target.renderer, 2, 2);
  EXPECT_FALSE(turned.copy(t, src, dst, -90, pivot, SDL_FLIP_NONE));
  SDL_RenderSetScale(target.renderer, 1, 1);
  for (const SDL_BlendMode mode : {SDL_BLENDMODE_NONE, SDL_BLENDMODE_ADD, SDL_BLENDMODE_MOD}) {
    SDL_SetTextureBlendMode(t, mode);
    EXPECT_FALSE(turned.copy(t, src, dst, -90, pivot, SDL_FLIP_NONE)) << mode;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  EXPECT_TRUE(turned.copy(t, src, dst, -90, pivot, SDL_FLIP_NONE));
  EXPECT_FALSE(TurnedPieces(nullptr).copy(t, src, dst, -90, pivot, SDL_FLIP_NONE));
  SDL_DestroyTexture(t);
  SDL_FreeSurface(atlas);
}

// Each piece of an atlas has a copy of its own, kept for the next draw.
TEST(TurnedPieces, EachPieceDrawsItsOwnPixels) {
  SDL_Surface* atlas = make_atlas(SDL_PIXELFORMAT_RGBA32, 9);
  const SDL_Rect pieces[] = {{3, 2, 11, 7}, {20, 5, 11, 7}, {3, 2, 11, 7}, {3, 2, 7, 11}};
  const SDL_FPoint pivot{2, 1};
  Target sdl(SDL_PIXELFORMAT_RGB888), ours(SDL_PIXELFORMAT_RGB888);
  SDL_Texture* a = texture_of(sdl.renderer, atlas);
  SDL_Texture* b = texture_of(ours.renderer, atlas);
  TurnedPieces turned(ours.renderer);
  float x = 2;
  for (const SDL_Rect& p : pieces) {
    const SDL_FRect dst{x, 20, static_cast<float>(p.w), static_cast<float>(p.h)};
    ASSERT_TRUE(turned.copy(b, p, dst, -90, pivot, SDL_FLIP_NONE));
    SDL_RenderCopyExF(sdl.renderer, a, &p, &dst, -90, &pivot, SDL_FLIP_NONE);
    x += 14;
  }
  EXPECT_TRUE(sdl.pixels() == ours.pixels());
  SDL_DestroyTexture(a);
  SDL_DestroyTexture(b);
  SDL_FreeSurface(atlas);
}

// Past its budget the cache lets the least recently drawn pictures go, and a picture let go is
// a key seen afresh: SDL draws it again, and the cache takes it the next time.
TEST(TurnCache, KeepsTheMostRecentPicturesWithinItsBudget) {
  SDL_Surface* atlas = make_atlas(SDL_PIXELFORMAT_RGBA32, 4);
  const SDL_Rect src{3, 2, 11, 7};
  const SDL_FRect dst{10, 10, 660, 420};  // about 1.7 MB turned: two fit the budget, not three
  const SDL_FPoint pivot{330, 210};
  Target target(SDL_PIXELFORMAT_RGB888);
  SDL_Texture* t = texture_of(target.renderer, atlas);
  TurnCache cache(target.renderer);
  const auto draws = [&](double angle) {
    return cache.copy(t, src, dst, angle, pivot, SDL_FLIP_NONE);
  };
  for (const double a : {10, 12, 14, 16, 18}) {
    EXPECT_FALSE(draws(a)) << a;
    EXPECT_TRUE(draws(a)) << a;
    EXPECT_LE(cache.held_bytes(), TurnCache::kBudget) << a;
  }
  EXPECT_GT(cache.held_bytes(), TurnCache::kBudget / 2);
  EXPECT_TRUE(draws(18));
  EXPECT_TRUE(draws(16));
  EXPECT_FALSE(draws(10));  // let go long ago
  EXPECT_TRUE(draws(10));   // taken again, which lets 18, drawn before 16, go
  EXPECT_TRUE(draws(16));
  EXPECT_FALSE(draws(18));
  SDL_DestroyTexture(t);
  SDL_FreeSurface(atlas);
}

// A forgotten atlas's copy is made afresh: an atlas freed and decoded again may come back at
// the old one's address with other pixels.
TEST(TurnedPieces, ForgottenAtlasIsTurnedAfresh) {
  SDL_Surface* first = make_atlas(SDL_PIXELFORMAT_RGBA32, 1);
  SDL_Surface* second = make_atlas(SDL_PIXELFORMAT_RGBA32, 2);
  const SDL_Rect src{3, 2, 11, 7};
  const SDL_FRect dst{20, 15, 11, 7};
  const SDL_FPoint pivot{0, 0};
  Target sdl(SDL_PIXELFORMAT_RGB888), ours(SDL_PIXELFORMAT_RGB888);
  SDL_Texture* a1 = texture_of(sdl.renderer, first);
  SDL_Texture* a2 = texture_of(sdl.renderer, second);
  SDL_Texture* b = texture_of(ours.renderer, first);
  TurnedPieces turned(ours.renderer);
  ASSERT_TRUE(turned.copy(b, src, dst, -90, pivot, SDL_FLIP_NONE));
  SDL_UpdateTexture(b, nullptr, second->pixels, second->pitch);
  turned.forget(b);
  ASSERT_TRUE(turned.copy(b, src, dst, -90, pivot, SDL_FLIP_NONE));
  SDL_RenderCopyExF(sdl.renderer, a1, &src, &dst, -90, &pivot, SDL_FLIP_NONE);
  SDL_RenderCopyExF(sdl.renderer, a2, &src, &dst, -90, &pivot, SDL_FLIP_NONE);
  EXPECT_TRUE(sdl.pixels() == ours.pixels());
  SDL_DestroyTexture(a1);
  SDL_DestroyTexture(a2);
  SDL_DestroyTexture(b);
  SDL_FreeSurface(first);
  SDL_FreeSurface(second);
}

}  // namespace
}  // namespace updraft::sdl
