#include "runtime/sdl/turned_pieces.h"

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace updraft::sdl {

namespace {

// The format SDL's software renderer turns pictures in, so the copy blends as its turns do.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

// Whole quarter turns clockwise, 0 to 3, when `angle` (degrees clockwise) is a whole number of
// them, as SDL's software renderer tells them apart; -1 otherwise.
int quarter_turns(double angle) {
  const double q = angle / 90;
  if (!(std::fabs(q) < std::numeric_limits<int>::max())) return -1;
  const int whole = static_cast<int>(q);
  if (whole != q) return -1;
  return (whole % 4 + 4) % 4;
}

// A texture of the piece turned a quarter counterclockwise: as wide as the piece is high, its
// pixel (x, y) the piece's (w - 1 - y, x). Null when it cannot be made.
SDL_Texture* make_turned(SDL_Renderer* r, SDL_Texture* atlas, const SDL_Rect& piece) {
  const std::vector<Uint32> pixels = read_piece(r, atlas, piece);
  if (pixels.empty()) return nullptr;
  const int w = piece.w, h = piece.h;
  SDL_Texture* turned = SDL_CreateTexture(r, kFormat, SDL_TEXTUREACCESS_STREAMING, h, w);
  void* out = nullptr;
  int pitch = 0;
  if (!turned || SDL_LockTexture(turned, nullptr, &out, &pitch) != 0) {
    if (turned) SDL_DestroyTexture(turned);
    return nullptr;
  }
  for (int y = 0; y < w; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out) + y * pitch);
    for (int x = 0; x < h; ++x) {
      row[x] = pixels[static_cast<size_t>(x) * static_cast<size_t>(w) + (w - 1 - y)];
    }
  }
  SDL_UnlockTexture(turned);
  SDL_SetTextureBlendMode(turned, SDL_BLENDMODE_BLEND);
  return turned;
}

}  // namespace

TurnedPieces::TurnedPieces(SDL_Renderer* renderer) : renderer_(renderer), cache_(renderer) {
  SDL_RendererInfo info;
  software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
              std::strcmp(info.name, "software") == 0;
}

TurnedPieces::~TurnedPieces() {
  for (const auto& [piece, copy] : copies_) {
    if (copy) SDL_DestroyTexture(copy);
  }
}

void TurnedPieces::forget(SDL_Texture* atlas) {
  cache_.forget(atlas);
  std::erase_if(copies_, [&](const auto& entry) {
    if (entry.first.atlas != atlas) return false;
    if (entry.second) SDL_DestroyTexture(entry.second);
    return true;
  });
}

bool TurnedPieces::copy(SDL_Texture* atlas, const SDL_Rect& src, const SDL_FRect& dst, double angle,
                        const SDL_FPoint& pivot, SDL_RendererFlip flip) {
  if (!software_) return false;
  float scale_x = 1, scale_y = 1;
  SDL_RenderGetScale(renderer_, &scale_x, &scale_y);
  if (scale_x != 1 || scale_y != 1) return false;
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  if (SDL_GetTextureBlendMode(atlas, &blend) != 0 || blend != SDL_BLENDMODE_BLEND) return false;
  Uint32 format = 0;
  int atlas_w = 0, atlas_h = 0;
  SDL_QueryTexture(atlas, &format, nullptr, &atlas_w, &atlas_h);
  if (src.w <= 0 || src.h <= 0 || src.x < 0 || src.y < 0 || src.x + src.w > atlas_w ||
      src.y + src.h > atlas_h) {
    return false;
  }
  // SDL turns a sprite that is its whole atlas in the atlas's own format when that has alpha and
  // 8 bits a channel, and every other sprite in kFormat; the formats blend differently.
  const bool whole = src.x == 0 && src.y == 0 && src.w == atlas_w && src.h == atlas_h;
  const bool own_format = SDL_BITSPERPIXEL(format) == 32 &&
                          SDL_PIXELLAYOUT(format) == SDL_PACKEDLAYOUT_8888 &&
                          SDL_ISPIXELFORMAT_ALPHA(format);
  if (whole && own_format && format != kFormat) return false;
  // SDL scales the piece to the destination's size cut to whole pixels, before it turns it.
  const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
  if (w <= 0 || h <= 0) return false;
  // A quarter turn counterclockwise is three clockwise; mirrored both ways it is one.
  const int turns = quarter_turns(angle);
  const bool mirrored = flip == (SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL);
  const bool quarter = (turns == 3 && flip == SDL_FLIP_NONE) || (turns == 1 && mirrored);
  if (!quarter || w != src.w || h != src.h) return cache_.copy(atlas, src, dst, angle, pivot, flip);

  const auto [it, fresh] = copies_.try_emplace(Piece{atlas, src}, nullptr);
  if (fresh) it->second = make_turned(renderer_, atlas, src);
  SDL_Texture* turned = it->second;
  if (!turned) return false;
  Uint8 red = 255, green = 255, blue = 255, alpha = 255;
  SDL_GetTextureColorMod(atlas, &red, &green, &blue);
  SDL_GetTextureAlphaMod(atlas, &alpha);
  SDL_SetTextureColorMod(turned, red, green, blue);
  SDL_SetTextureAlphaMod(turned, alpha);
  const SDL_Rect box = sdl_turned_box(w, h, angle, pivot);
  const SDL_Rect to{static_cast<int>(dst.x) + box.x, static_cast<int>(dst.y) + box.y, h, w};
  return SDL_RenderCopy(renderer_, turned, nullptr, &to) == 0;
}

}  // namespace updraft::sdl
