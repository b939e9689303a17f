#include "runtime/sdl/turn_cache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>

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

// The format SDL's software renderer turns pictures in.
constexpr Uint32 kTurnFormat = SDL_PIXELFORMAT_ARGB8888;

std::vector<Uint32> read_piece(SDL_Renderer* r, SDL_Texture* atlas, const SDL_Rect& piece) {
  SDL_Texture* target =
      SDL_CreateTexture(r, kTurnFormat, SDL_TEXTUREACCESS_TARGET, piece.w, piece.h);
  if (!target) return {};
  SDL_Texture* was = SDL_GetRenderTarget(r);
  const bool clipped = SDL_RenderIsClipEnabled(r);
  SDL_Rect clip{};
  SDL_RenderGetClipRect(r, &clip);
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  Uint8 red = 255, green = 255, blue = 255, alpha = 255;
  SDL_GetTextureBlendMode(atlas, &blend);
  SDL_GetTextureColorMod(atlas, &red, &green, &blue);
  SDL_GetTextureAlphaMod(atlas, &alpha);
  SDL_SetTextureBlendMode(atlas, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(atlas, 255, 255, 255);
  SDL_SetTextureAlphaMod(atlas, 255);
  std::vector<Uint32> pixels(static_cast<size_t>(piece.w) * static_cast<size_t>(piece.h));
  const bool read = SDL_SetRenderTarget(r, target) == 0 &&
                    SDL_RenderCopy(r, atlas, &piece, nullptr) == 0 &&
                    SDL_RenderReadPixels(r, nullptr, kTurnFormat, pixels.data(), piece.w * 4) == 0;
  SDL_SetRenderTarget(r, was);
  SDL_RenderSetClipRect(r, clipped ? &clip : nullptr);
  SDL_SetTextureBlendMode(atlas, blend);
  SDL_SetTextureColorMod(atlas, red, green, blue);
  SDL_SetTextureAlphaMod(atlas, alpha);
  SDL_DestroyTexture(target);
  if (!read) pixels.clear();
  return pixels;
}

size_t PieceHash::operator()(const Piece& p) const {
  size_t h = std::hash<const void*>()(p.atlas);
  for (const int v : {p.rect.x, p.rect.y, p.rect.w, p.rect.h}) {
    h = h * 1000003u ^ std::hash<int>()(v);
  }
  return h;
}

namespace {

// A streaming texture of w x h pixels in kTurnFormat from `pixels`, `pitch` bytes a row; null
// when it cannot be made.
SDL_Texture* texture_from(SDL_Renderer* r, const Uint32* pixels, int w, int h, int pitch) {
  SDL_Texture* t = SDL_CreateTexture(r, kTurnFormat, SDL_TEXTUREACCESS_STREAMING, w, h);
  if (!t) return nullptr;
  if (SDL_UpdateTexture(t, nullptr, pixels, pitch) != 0) {
    SDL_DestroyTexture(t);
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

// The smallest box holding every pixel of a w x h picture with any alpha; empty when none has.
SDL_Rect shown_part(const std::vector<Uint32>& pixels, int w, int h) {
  int left = w, right = -1, top = h, bottom = -1;
  for (int y = 0; y < h; ++y) {
    const Uint32* row = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
    int first = 0;
    while (first < w && (row[first] >> 24) == 0) ++first;
    if (first == w) continue;
    int last = w - 1;
    while ((row[last] >> 24) == 0) --last;
    left = std::min(left, first);
    right = std::max(right, last);
    top = std::min(top, y);
    bottom = y;
  }
  if (right < 0) return {0, 0, 0, 0};
  return {left, top, right - left + 1, bottom - top + 1};
}

// The angle less whole turns, from 0 up to 360 degrees. A sprite that keeps turning comes back
// to the same picture every turn; SDL's sines of the two angles differ at most in their last
// bits.
double within_a_turn(double angle) {
  return angle - 360 * std::floor(angle / 360);
}

// What a picture or a piece's copy of w x h pixels holds: its pixels, and about 540 bytes of
// SDL's texture, surface and blit map and 200 of the cache's own entries beside them (measured
// over 2,000 small textures), which matter where many small pictures fill the budget.
size_t bytes_of(int w, int h) {
  constexpr size_t kBeside = 768;
  return static_cast<size_t>(w) * static_cast<size_t>(h) * 4 + kBeside;
}

}  // namespace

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
  for (const auto& [piece, source] : sources_) SDL_DestroyTexture(source.texture);
}

void TurnCache::drop(std::unordered_map<Key, Picture, KeyHash>::iterator it) {
  if (it->second.taken) {
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    held_ -= bytes_of(it->second.at.w, it->second.at.h);
    uses_.erase(it->second.use);
  }
  pictures_.erase(it);
}

// Lets the least recently drawn pictures go, then the least recently drawn pieces' copies, until
// what is held is within the budget; the last drawn of each stays.
void TurnCache::shrink() {
  while (held_ > kBudget && uses_.size() > 1) drop(pictures_.find(uses_.back()));
  while (held_ > kBudget && source_uses_.size() > 1) {
    const auto it = sources_.find(source_uses_.back());
    SDL_DestroyTexture(it->second.texture);
    held_ -= it->second.bytes;
    source_uses_.pop_back();
    sources_.erase(it);
  }
}

void TurnCache::forget(SDL_Texture* atlas) {
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    auto next = std::next(it);
    if (it->first.atlas == atlas) drop(it);
    it = next;
  }
  for (auto it = sources_.begin(); it != sources_.end();) {
    auto next = std::next(it);
    if (it->first.atlas == atlas) {
      SDL_DestroyTexture(it->second.texture);
      held_ -= it->second.bytes;
      source_uses_.erase(it->second.use);
      sources_.erase(it);
    }
    it = next;
  }
}

// The piece's copy in kTurnFormat, made the first time it is drawn; null when it cannot be made.
TurnCache::Source* TurnCache::source(SDL_Texture* atlas, const SDL_Rect& src) {
  const Piece piece{atlas, src};
  if (const auto it = sources_.find(piece); it != sources_.end()) {
    source_uses_.splice(source_uses_.begin(), source_uses_, it->second.use);
    return &it->second;
  }
  const std::vector<Uint32> pixels = read_piece(renderer_, atlas, src);
  if (pixels.empty()) return nullptr;
  SDL_Texture* t = texture_from(renderer_, pixels.data(), src.w, src.h, src.w * 4);
  if (!t) return nullptr;
  source_uses_.push_front(piece);
  const auto made =
      sources_.emplace(piece, Source{t, bytes_of(src.w, src.h), source_uses_.begin()});
  held_ += bytes_of(src.w, src.h);
  return &made.first->second;
}

// SDL's turned picture of the piece's copy `from`, drawn unblended into a clear texture of the
// box's size with the box's corner at the texture's and read back, the renderer's target, clip
// and drawing colour put back as they were; the part with any alpha goes into p. False when it
// cannot be made.
bool TurnCache::take(SDL_Texture* from, const Key& key, const SDL_FRect& dst, const SDL_Rect& box,
                     Picture* p) {
  SDL_Renderer* r = renderer_;
  SDL_Texture* picture = SDL_CreateTexture(r, kTurnFormat, SDL_TEXTUREACCESS_TARGET, box.w, box.h);
  if (!picture) return false;
  SDL_Texture* was = SDL_GetRenderTarget(r);
  const bool clipped = SDL_RenderIsClipEnabled(r);
  SDL_Rect clip{};
  SDL_RenderGetClipRect(r, &clip);
  Uint8 dr = 0, dg = 0, db = 0, da = 0;
  SDL_GetRenderDrawColor(r, &dr, &dg, &db, &da);
  SDL_BlendMode draw_blend = SDL_BLENDMODE_NONE;
  SDL_GetRenderDrawBlendMode(r, &draw_blend);
  SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(from, 255, 255, 255);
  SDL_SetTextureAlphaMod(from, 255);
  const SDL_FRect at{static_cast<float>(-box.x), static_cast<float>(-box.y), dst.w, dst.h};
  const SDL_FPoint pivot{key.pivot_x, key.pivot_y};
  std::vector<Uint32> pixels(static_cast<size_t>(box.w) * static_cast<size_t>(box.h));
  bool made = SDL_SetRenderTarget(r, picture) == 0;
  if (made) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    made = SDL_RenderClear(r) == 0 &&
           SDL_RenderCopyExF(r, from, nullptr, &at, key.angle, &pivot,
                             static_cast<SDL_RendererFlip>(key.flip)) == 0 &&
           SDL_RenderReadPixels(r, nullptr, kTurnFormat, pixels.data(), box.w * 4) == 0;
  }
  SDL_SetRenderTarget(r, was);
  SDL_RenderSetClipRect(r, clipped ? &clip : nullptr);
  SDL_SetRenderDrawColor(r, dr, dg, db, da);
  SDL_SetRenderDrawBlendMode(r, draw_blend);
  SDL_SetTextureBlendMode(from, SDL_BLENDMODE_BLEND);
  SDL_DestroyTexture(picture);
  if (!made) return false;
  const SDL_Rect part = shown_part(pixels, box.w, box.h);
  p->texture = nullptr;
  if (part.w > 0) {
    const Uint32* corner = pixels.data() +
                           static_cast<size_t>(part.y) * static_cast<size_t>(box.w) +
                           static_cast<size_t>(part.x);
    p->texture = texture_from(r, corner, part.w, part.h, box.w * 4);
    if (!p->texture) return false;
  }
  p->at = {box.x + part.x, box.y + part.y, part.w, part.h};
  return true;
}

TurnCache::Key TurnCache::key_of(SDL_Texture* atlas, const SDL_Rect& src, const SDL_FRect& dst,
                                 double angle, const SDL_FPoint& pivot, SDL_RendererFlip flip) {
  SDL_ScaleMode scale_mode = SDL_ScaleModeLinear;
  SDL_GetTextureScaleMode(atlas, &scale_mode);
  // SDL scales the piece to the destination's size cut to whole pixels, before it turns it.
  return {
      atlas, src,       static_cast<int>(dst.w), static_cast<int>(dst.h), angle, pivot.x, pivot.y,
      flip,  scale_mode};
}

bool TurnCache::holds(SDL_Texture* atlas, const SDL_Rect& src, const SDL_FRect& dst, double angle,
                      const SDL_FPoint& pivot, SDL_RendererFlip flip) const {
  const auto it = pictures_.find(key_of(atlas, src, dst, within_a_turn(angle), pivot, flip));
  return it != pictures_.end() && it->second.taken;
}

bool TurnCache::copy(SDL_Texture* atlas, const SDL_Rect& src, const SDL_FRect& dst,
                     double any_angle, const SDL_FPoint& pivot, SDL_RendererFlip flip) {
  const double angle = within_a_turn(any_angle);
  const Key key = key_of(atlas, src, dst, angle, pivot, flip);
  const auto scale_mode = static_cast<SDL_ScaleMode>(key.scale_mode);
  Uint8 red = 255, green = 255, blue = 255, alpha = 255;
  SDL_GetTextureColorMod(atlas, &red, &green, &blue);
  SDL_GetTextureAlphaMod(atlas, &alpha);
  // Keys seen once pile up where angles never repeat; past a bound they are let go.
  if (pictures_.size() >= uses_.size() + kMaxSeenOnce) {
    std::erase_if(pictures_, [](const auto& entry) { return !entry.second.taken; });
  }
  const auto [it, fresh] = pictures_.try_emplace(key);
  Picture& p = it->second;
  if (!p.taken) {
    Source* piece = source(atlas, src);
    if (!piece) {
      pictures_.erase(it);
      return false;
    }
    SDL_Texture* from = piece->texture;
    SDL_SetTextureScaleMode(from, scale_mode);
    // A piece whose pictures did not pay is left to SDL for a while, then tried afresh.
    if (!fresh && piece->wasted() && ++piece->passed >= kRest) {
      piece->takes = piece->hits = piece->passed = 0;
    }
    if ((fresh && !piece->pays()) || piece->wasted()) {  // SDL turns the piece's copy
      SDL_SetTextureColorMod(from, red, green, blue);
      SDL_SetTextureAlphaMod(from, alpha);
      const bool drawn =
          SDL_RenderCopyExF(renderer_, from, nullptr, &dst, angle, &pivot, flip) == 0;
      shrink();
      return drawn;
    }
    const SDL_Rect box = sdl_turned_box(key.w, key.h, angle, pivot);
    if (box.w <= 0 || box.h <= 0 || !take(from, key, dst, box, &p)) {
      pictures_.erase(it);
      return false;
    }
    p.taken = true;
    uses_.push_front(key);
    p.use = uses_.begin();
    held_ += bytes_of(p.at.w, p.at.h);
    ++piece->takes;
  } else {
    uses_.splice(uses_.begin(), uses_, p.use);
    if (const auto piece = sources_.find(Piece{atlas, src}); piece != sources_.end()) {
      ++piece->second.hits;
    }
  }
  bool drawn = true;
  if (p.texture) {
    SDL_SetTextureColorMod(p.texture, red, green, blue);
    SDL_SetTextureAlphaMod(p.texture, alpha);
    const SDL_Rect to{static_cast<int>(dst.x) + p.at.x, static_cast<int>(dst.y) + p.at.y, p.at.w,
                      p.at.h};
    drawn = SDL_RenderCopy(renderer_, p.texture, nullptr, &to) == 0;
  }
  shrink();
  return drawn;
}

}  // namespace updraft::sdl
