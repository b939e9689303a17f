#include "runtime/sdl/background_tiles.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "runtime/sdl/atlas_cache.h"

namespace updraft::sdl {

namespace {

// Side of the squares a tile is cut into when looking for clear sky: small enough to find
// most of it, large enough that a tile stays a few dozen draw calls.
constexpr int kCell = 32;

// The squares of a w x h tile for which `seen(x, y, cw, ch)` finds a pixel not fully clear,
// merged along each row.
template <class Seen>
std::vector<SDL_Rect> visible_parts(int w, int h, Seen seen) {
  std::vector<SDL_Rect> parts;
  for (int cy = 0; cy < h; cy += kCell) {
    const int ch = std::min(kCell, h - cy);
    for (int cx = 0; cx < w; cx += kCell) {
      const int cw = std::min(kCell, w - cx);
      if (!seen(cx, cy, cw, ch)) continue;
      if (!parts.empty() && parts.back().y == cy && parts.back().x + parts.back().w == cx) {
        parts.back().w += cw;
      } else {
        parts.push_back({cx, cy, cw, ch});
      }
    }
  }
  return parts;
}

// The tile's opaque flag and parts from the pixels read back from it.
void judge_read_back(const std::vector<Uint8>& rgba, BackgroundTile* tile) {
  const int w = tile->w;
  tile->opaque = true;
  for (size_t i = 3; tile->opaque && i < rgba.size(); i += 4) tile->opaque = rgba[i] == 255;
  if (tile->opaque) return;
  tile->parts = visible_parts(w, tile->h, [&](int x0, int y0, int cw, int ch) {
    for (int y = y0; y < y0 + ch; ++y) {
      for (int x = x0; x < x0 + cw; ++x) {
        if (rgba[(static_cast<size_t>(y) * w + x) * 4 + 3] != 0) return true;
      }
    }
    return false;
  });
}

// The same from the atlas's alpha, for the frame whose corner in the atlas is (sx, sy). A
// turned tile's pixel (x, y) is the image's (width - 1 - y, x): a quarter turn counterclockwise.
void judge_alpha(const AtlasAlpha& alpha, int sx, int sy, const rt::SpriteInfo& info, bool turned,
                 BackgroundTile* tile) {
  tile->opaque = alpha.all_solid(sx, sy, info.width, info.height);
  if (tile->opaque) return;
  tile->parts = visible_parts(tile->w, tile->h, [&](int x, int y, int cw, int ch) {
    if (turned) return alpha.any_seen(sx + info.width - y - ch, sy + x, ch, cw);
    return alpha.any_seen(sx + x, sy + y, cw, ch);
  });
}

// Whether the sprite's image is its whole atlas, so that the atlas can stand for a copy.
bool whole_atlas(const rt::SpriteInfo& info, SDL_Texture* atlas) {
  int w = 0, h = 0;
  SDL_QueryTexture(atlas, nullptr, nullptr, &w, &h);
  return info.atlas_x == 0 && info.atlas_y == 0 && info.width == w && info.height == h;
}

}  // namespace

BackgroundTiles::~BackgroundTiles() {
  clear();
}

void BackgroundTiles::clear() {
  for (auto& [key, tile] : tiles_) {
    if (tile.texture && !tile.in_atlas) SDL_DestroyTexture(tile.texture);
  }
  tiles_.clear();
  if (stack_.texture) SDL_DestroyTexture(stack_.texture);
  stack_ = {};
  stack_key_ = candidate_ = {};
}

void BackgroundTiles::set_sharp(bool sharp) {
  if (sharp == sharp_) return;
  sharp_ = sharp;
  for (const auto& [key, tile] : tiles_) {
    if (!tile.in_atlas) apply_scale_mode(tile.texture);
  }
  apply_scale_mode(stack_.texture);
}

void BackgroundTiles::ready(const BackgroundTile& tile) const {
  if (!tile.in_atlas) return;
  SDL_SetTextureBlendMode(tile.texture, tile.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(tile.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(tile.texture, 255);
  apply_scale_mode(tile.texture);
}

void BackgroundTiles::done(const BackgroundTile& tile) const {
  if (!tile.in_atlas) return;
  SDL_SetTextureBlendMode(tile.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tile.texture, SDL_ScaleModeLinear);
}

void BackgroundTiles::apply_scale_mode(SDL_Texture* texture) const {
  if (texture)
    SDL_SetTextureScaleMode(texture, sharp_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
}

const BackgroundTile* BackgroundTiles::stacked(const BackgroundTile& base,
                                               const BackgroundTile& over, int dx, int dy) {
  if (base.w != over.w || base.h != over.h || base.w <= 0 || base.h <= 0) return nullptr;
  const StackKey key{base.sprite, over.sprite, ((dx % base.w) + base.w) % base.w,
                     ((dy % base.h) + base.h) % base.h};
  if (stack_.texture && key == stack_key_) return &stack_;
  const bool steady = key == candidate_;
  candidate_ = key;
  if (!steady) return nullptr;
  make_stacked(base, over, key);
  return stack_.texture ? &stack_ : nullptr;
}

void BackgroundTiles::make_stacked(const BackgroundTile& base, const BackgroundTile& over,
                                   const StackKey& key) {
  if (stack_.texture) SDL_DestroyTexture(stack_.texture);
  stack_ = {};
  stack_key_ = key;
  const int w = base.w, h = base.h;
  SDL_Texture* t =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!t) return;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, t);
  ready(base);
  SDL_RenderCopy(renderer_, base.texture, nullptr, nullptr);  // opaque: drawn without blending
  done(base);
  // The over tile's four copies that meet the tile, blended.
  ready(over);
  for (const int y : {key.dy - h, key.dy}) {
    for (const int x : {key.dx - w, key.dx}) {
      const SDL_Rect dst{x, y, w, h};
      SDL_RenderCopy(renderer_, over.texture, nullptr, &dst);
    }
  }
  done(over);
  SDL_SetRenderTarget(renderer_, previous);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  apply_scale_mode(t);
  stack_.texture = t;
  stack_.opaque = true;
  stack_.w = w;
  stack_.h = h;
  stack_.parts = {{0, 0, w, h}};
}

const BackgroundTile* BackgroundTiles::get(rt::SpriteId id, int frame, const rt::SpriteInfo& info,
                                           SDL_Texture* atlas, bool turned,
                                           const AtlasAlpha* alpha) {
  if (turned != turned_) {
    clear();
    turned_ = turned;
  }
  const std::pair key{id, frame};
  auto it = tiles_.find(key);
  if (it == tiles_.end()) {
    it = tiles_.emplace(key, make(info, frame, atlas, turned, alpha)).first;
    it->second.sprite = id;
    it->second.frame = frame;
  }
  if (it->second.in_atlas) it->second.texture = atlas;
  return it->second.texture ? &it->second : nullptr;
}

BackgroundTile BackgroundTiles::make(const rt::SpriteInfo& info, int frame, SDL_Texture* atlas,
                                     bool turned, const AtlasAlpha* alpha) {
  BackgroundTile tile;
  tile.w = turned ? info.height : info.width;
  tile.h = turned ? info.width : info.height;
  const int w = tile.w, h = tile.h;
  // When the pixels cannot be judged, the tile is drawn whole and blended.
  tile.parts = {{0, 0, w, h}};
  const SDL_Rect src{info.atlas_x + frame * info.width, info.atlas_y, info.width, info.height};
  if (alpha) judge_alpha(*alpha, src.x, src.y, info, turned, &tile);
  // The atlas itself is the same picture, and it too meets its edges without a neighbour's
  // pixels filtered in.
  const bool in_atlas = !turned && whole_atlas(info, atlas);
  if (alpha && in_atlas) {
    tile.texture = atlas;
    tile.in_atlas = true;
    return tile;
  }
  tile.texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!tile.texture) {
    SDL_Log("updraft: no texture for background %s: %s", info.name.c_str(), SDL_GetError());
    return tile;
  }
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, tile.texture);
  // A straight copy, alpha included, so that the tile's transparency can be read back.
  SDL_SetTextureBlendMode(atlas, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(atlas, 255, 255, 255);
  SDL_SetTextureAlphaMod(atlas, 255);
  // Turned about its centre: the image's w x h rectangle, centred in the h x w tile.
  const SDL_Rect dst{(w - info.width) / 2, (h - info.height) / 2, info.width, info.height};
  SDL_RenderCopyEx(renderer_, atlas, &src, &dst, turned ? -90.0 : 0.0, nullptr, SDL_FLIP_NONE);
  if (!alpha) {
    std::vector<Uint8> pixels(static_cast<size_t>(w) * h * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) == 0)
      judge_read_back(pixels, &tile);
  }
  SDL_SetTextureBlendMode(atlas, SDL_BLENDMODE_BLEND);
  SDL_SetRenderTarget(renderer_, previous);
  // The copy was needed to read the pixels back.
  if (in_atlas) {
    SDL_DestroyTexture(tile.texture);
    tile.texture = atlas;
    tile.in_atlas = true;
    return tile;
  }
  SDL_SetTextureBlendMode(tile.texture, tile.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  apply_scale_mode(tile.texture);
  return tile;
}

}  // namespace updraft::sdl
