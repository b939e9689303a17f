#include "runtime/sdl/turn_cache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace updraft::sdl {

SDL_Rect sdl_turned_box(int w, int h, double angle, const SDL_FPoint& pivot) {
  const double radians = angle * (3.14159265358979323846264338327950288 / 180.0);
  const double sine = std::sin(radians), cosine = std::cos(radians);
  double min_x = std::numeric_limits<double>::infinity(), min_y = min_x;
  double max_x = -min_x, max_y = -min_x;
  for (const double cx : {0.5, w - 0.5}) {
    for (const double cy : {0.5, h - 0.5}) {
      const double x = cx - pivot.x, y = cy - pivot.y;
      const double tx = cosine * x - sine * y + pivot.x;
      const double ty = sine * x + cosine * y + pivot.y;
      min_x = std::min(min_x, tx);
      max_x = std::max(max_x, tx);
      min_y = std::min(min_y, ty);
      max_y = std::max(max_y, ty);
    }
  }
  const int left = static_cast<int>(std::floor(min_x)), top = static_cast<int>(std::floor(min_y));
  SDL_Rect box{left, top, static_cast<int>(std::ceil(max_x)) - left,
               static_cast<int>(std::ceil(max_y)) - top};
  // SDL sizes a whole number of quarter turns by the sides alone.
  const double q = angle / 90;
  if (std::fabs(q) < std::numeric_limits<int>::max() && static_cast<int>(q) == q) {
    const bool across = static_cast<int>(q) % 2 != 0;
    box.w = across ? h : w;
    box.h = across ? w : h;
  }
  return box;
}

bool TurnCache::Key::operator==(const Key& o) const {
  return atlas == o.atlas && SDL_RectEquals(&src, &o.src) && w == o.w && h == o.h &&
         std::memcmp(&angle, &o.angle, sizeof angle) == 0 && pivot_x == o.pivot_x &&
         pivot_y == o.pivot_y && flip == o.flip && scale_mode == o.scale_mode;
}

size_t TurnCache::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<const void*>()(k.atlas);
  const auto mix = [&](size_t v) { h = (h ^ v) * 1099511628211u; };
  for (const int v : {k.src.x, k.src.y, k.src.w, k.src.h, k.w, k.h, k.flip, k.scale_mode}) {
    mix(std::hash<int>()(v));
  }
  mix(std::hash<double>()(k.angle));
  mix(std::hash<float>()(k.pivot_x));
  mix(std::hash<float>()(k.pivot_y));
  return h;
}

TurnCache::~TurnCache() {
  for (const auto& [key, picture] : pictures_) {
    if (picture.texture) SDL_DestroyTexture(picture.texture);
  }
}

void TurnCache::drop(std::unordered_map<Key, Picture, KeyHash>::iterator it) {
  if (it->second.texture) {
    SDL_DestroyTexture(it->second.texture);
    held_ -= static_cast<size_t>(it->second.at.w) * static_cast<size_t>(it->second.at.h) * 4;
    uses_.erase(it->second.use);
  }
  pictures_.erase(it);
}

void TurnCache::forget(SDL_Texture* atlas) {
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    auto next = std::next(it);
    if (it->first.atlas == atlas) drop(it);
    it = next;
  }
}

// SDL's turned picture of the sprite, drawn unblended into a clear texture of the box's size
// with the box's corner at the texture's, the renderer's target, clip and drawing colour and the
// atlas's settings put back as they were. Null when it cannot be made.
SDL_Texture* TurnCache::take(SDL_Texture* atlas, const Key& key, const SDL_FRect& dst,
                             const SDL_Rect& at) {
  SDL_Renderer* r = renderer_;
  SDL_Texture* picture =
      SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, at.w, at.h);
  if (!picture) return nullptr;
  SDL_Texture* was = SDL_GetRenderTarget(r);
  const bool clipped = SDL_RenderIsClipEnabled(r);
  SDL_Rect clip{};
  SDL_RenderGetClipRect(r, &clip);
  Uint8 dr = 0, dg = 0, db = 0, da = 0;
  SDL_GetRenderDrawColor(r, &dr, &dg, &db, &da);
  SDL_BlendMode draw_blend = SDL_BLENDMODE_NONE;
  SDL_GetRenderDrawBlendMode(r, &draw_blend);
  Uint8 red = 255, green = 255, blue = 255, alpha = 255;
  SDL_GetTextureColorMod(atlas, &red, &green, &blue);
  SDL_GetTextureAlphaMod(atlas, &alpha);
  SDL_SetTextureBlendMode(atlas, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(atlas, 255, 255, 255);
  SDL_SetTextureAlphaMod(atlas, 255);
  const SDL_FRect from{static_cast<float>(-at.x), static_cast<float>(-at.y), dst.w, dst.h};
  const SDL_FPoint pivot{key.pivot_x, key.pivot_y};
  bool made = SDL_SetRenderTarget(r, picture) == 0;
  if (made) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    made =
        SDL_RenderClear(r) == 0 && SDL_RenderCopyExF(r, atlas, &key.src, &from, key.angle, &pivot,
                                                     static_cast<SDL_RendererFlip>(key.flip)) == 0;
  }
  SDL_SetRenderTarget(r, was);
  SDL_RenderSetClipRect(r, clipped ? &clip : nullptr);
  SDL_SetRenderDrawColor(r, dr, dg, db, da);
  SDL_SetRenderDrawBlendMode(r, draw_blend);
  SDL_SetTextureBlendMode(atlas, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(atlas, red, green, blue);
  SDL_SetTextureAlphaMod(atlas, alpha);
  if (!made) {
    SDL_DestroyTexture(picture);
    return nullptr;
  }
  SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
  return picture;
}

bool TurnCache::copy(SDL_Texture* atlas, const SDL_Rect& src, const SDL_FRect& dst, double angle,
                     const SDL_FPoint& pivot, SDL_RendererFlip flip) {
  SDL_ScaleMode scale_mode = SDL_ScaleModeLinear;
  SDL_GetTextureScaleMode(atlas, &scale_mode);
  const Key key{
      atlas, src,       static_cast<int>(dst.w), static_cast<int>(dst.h), angle, pivot.x, pivot.y,
      flip,  scale_mode};
  // Keys seen once pile up where angles never repeat; past a bound they are let go.
  if (pictures_.size() >= uses_.size() + kMaxSeenOnce) {
    std::erase_if(pictures_, [](const auto& entry) { return !entry.second.texture; });
  }
  const auto [it, fresh] = pictures_.try_emplace(key);
  if (fresh) return false;  // seen once: SDL draws it
  Picture& p = it->second;
  if (!p.texture) {
    const SDL_Rect box = sdl_turned_box(key.w, key.h, angle, pivot);
    if (box.w <= 0 || box.h <= 0) return false;
    p.texture = take(atlas, key, dst, box);
    if (!p.texture) {
      pictures_.erase(it);
      return false;
    }
    p.at = box;
    uses_.push_front(key);
    p.use = uses_.begin();
    held_ += static_cast<size_t>(box.w) * static_cast<size_t>(box.h) * 4;
    while (held_ > kBudget && uses_.size() > 1) drop(pictures_.find(uses_.back()));
  } else {
    uses_.splice(uses_.begin(), uses_, p.use);
  }
  Uint8 red = 255, green = 255, blue = 255, alpha = 255;
  SDL_GetTextureColorMod(atlas, &red, &green, &blue);
  SDL_GetTextureAlphaMod(atlas, &alpha);
  SDL_SetTextureColorMod(p.texture, red, green, blue);
  SDL_SetTextureAlphaMod(p.texture, alpha);
  const SDL_Rect to{static_cast<int>(dst.x) + p.at.x, static_cast<int>(dst.y) + p.at.y, p.at.w,
                    p.at.h};
  return SDL_RenderCopy(renderer_, p.texture, nullptr, &to) == 0;
}

}  // namespace updraft::sdl
