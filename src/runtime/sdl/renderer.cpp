#include "runtime/sdl/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace updraft::sdl {

namespace {

constexpr int kPuffTexture = 64;

// The scene band of a turned camera: 800 x 480 screen pixels, from (L - 160, T + 160).
constexpr double kBandWidth = 800, kBandHeight = 480, kBandLeft = -160, kBandTop = 160;

Uint8 channel(uint32_t rgb, int shift) {
  return static_cast<Uint8>((rgb >> shift) & 0xff);
}

Uint8 alpha_byte(double alpha) {
  return static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
}

void set_draw_colour(SDL_Renderer* r, uint32_t rgb, double alpha) {
  SDL_SetRenderDrawColor(r, channel(rgb, 16), channel(rgb, 8), channel(rgb, 0), alpha_byte(alpha));
}

void modulate(SDL_Texture* t, uint32_t rgb, double alpha) {
  SDL_SetTextureColorMod(t, channel(rgb, 16), channel(rgb, 8), channel(rgb, 0));
  SDL_SetTextureAlphaMod(t, alpha_byte(alpha));
}

uint32_t blend(uint32_t low, uint32_t high, double t) {
  t = std::clamp(t, 0.0, 1.0);
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const double a = channel(low, shift), b = channel(high, shift);
    out |= static_cast<uint32_t>(std::lround(a + (b - a) * t)) << shift;
  }
  return out;
}

// A rectangle whose edges are rounded to whole output pixels, so that neighbouring tiles and
// bars meet without gaps or overlaps.
SDL_Rect snapped(double x1, double y1, double x2, double y2) {
  const int l = static_cast<int>(std::lround(std::min(x1, x2)));
  const int t = static_cast<int>(std::lround(std::min(y1, y2)));
  const int r = static_cast<int>(std::lround(std::max(x1, x2)));
  const int b = static_cast<int>(std::lround(std::max(y1, y2)));
  return {l, t, r - l, b - t};
}

}  // namespace

struct Renderer::View {
  double ox, oy;  // the scene point drawn at (dx, dy)
  double s;       // output pixels per scene pixel
  double dx, dy;
  double vw, vh;  // size of the visible scene area, in scene pixels
  double tx(double x) const { return dx + (x - ox) * s; }
  double ty(double y) const { return dy + (y - oy) * s; }
};

Renderer::Renderer(SDL_Renderer* sdl, const rt::SpriteRegistry& sprites,
                   const std::string& font_dir)
    : sdl_(sdl),
      sprites_(sprites),
      atlases_(sdl, sprites.manifest_dir()),
      fonts_(font_dir),
      texts_(sdl, fonts_) {}

Renderer::~Renderer() {
  if (band_) SDL_DestroyTexture(band_);
  if (puff_) SDL_DestroyTexture(puff_);
}

void Renderer::draw(const rt::DrawList& list, const Letterbox& box) {
  SDL_SetRenderTarget(sdl_, nullptr);
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
  SDL_RenderClear(sdl_);
  const rt::Camera& cam = list.camera;
  if (cam.angle == 90) {
    // The band's target is the letterbox turned: as wide as the box is tall.
    SDL_Texture* band = band_target(box.h, box.w);
    if (!band) return;
    SDL_SetRenderTarget(sdl_, band);
    draw_scene(list,
               View{cam.L + kBandLeft, cam.T + kBandTop, box.scale, 0, 0, kBandWidth, kBandHeight});
    SDL_SetRenderTarget(sdl_, nullptr);
    const SDL_FRect dst{box.x + (box.w - box.h) / 2.0f, box.y + (box.h - box.w) / 2.0f,
                        static_cast<float>(box.h), static_cast<float>(box.w)};
    SDL_SetTextureBlendMode(band, SDL_BLENDMODE_NONE);
    SDL_RenderCopyExF(sdl_, band, nullptr, &dst, -90.0, nullptr, SDL_FLIP_NONE);
  } else {
    const SDL_Rect clip{box.x, box.y, box.w, box.h};
    SDL_RenderSetClipRect(sdl_, &clip);
    draw_scene(list, View{cam.L, cam.T, box.scale, static_cast<double>(box.x),
                          static_cast<double>(box.y), cam.width, cam.height});
    SDL_RenderSetClipRect(sdl_, nullptr);
  }
}

void Renderer::draw_scene(const rt::DrawList& list, const View& v) {
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
  set_draw_colour(sdl_, list.clear_colour, 1);
  const SDL_Rect all = snapped(v.tx(v.ox), v.ty(v.oy), v.tx(v.ox + v.vw), v.ty(v.oy + v.vh));
  SDL_RenderFillRect(sdl_, &all);
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
  draw_backgrounds(list, v);
  draw_puffs(list, v);
  for (const rt::DrawCmd& cmd : list.cmds) {
    switch (cmd.type) {
      case rt::DrawCmd::Type::Sprite:
        draw_sprite(cmd.sprite, v);
        break;
      case rt::DrawCmd::Type::Rect:
        draw_rect(cmd.rect, v);
        break;
      case rt::DrawCmd::Type::Bar:
        draw_bar(cmd.bar, v);
        break;
      case rt::DrawCmd::Type::Text:
        draw_text(list.text_of(cmd), v);
        break;
    }
  }
}

void Renderer::draw_backgrounds(const rt::DrawList& list, const View& v) {
  for (const rt::BackgroundLayer& layer : list.backgrounds) {
    if (!layer.visible || layer.image.empty()) continue;
    const rt::SpriteId id = sprites_.find(layer.image);
    if (id == rt::kNoSprite) continue;
    const rt::SpriteInfo& info = sprites_.info(id);
    SDL_Texture* tex = sprite_texture(id);
    if (!tex) continue;
    modulate(tex, rt::colour::white, 1);
    const double w = info.width, h = info.height;
    const SDL_Rect src{info.atlas_x, info.atlas_y, info.width, info.height};
    // Tiles repeat from the layer's position in both directions over the visible area.
    const double x0 = layer.x + std::floor((v.ox - layer.x) / w) * w;
    const double y0 = layer.y + std::floor((v.oy - layer.y) / h) * h;
    for (double y = y0; y < v.oy + v.vh; y += h) {
      for (double x = x0; x < v.ox + v.vw; x += w) {
        const SDL_Rect dst = snapped(v.tx(x), v.ty(y), v.tx(x + w), v.ty(y + h));
        SDL_RenderCopy(sdl_, tex, &src, &dst);
      }
    }
  }
}

// The sprite's atlas, or null when it is missing or the sprite's frames reach past its edges
// (logged once; such a sprite is not drawn, rather than drawn from whatever lies beyond).
SDL_Texture* Renderer::sprite_texture(rt::SpriteId id) {
  const rt::SpriteInfo& info = sprites_.info(id);
  SDL_Texture* tex = atlases_.texture(info.atlas);
  if (!tex) return nullptr;
  if (fits_.size() <= static_cast<size_t>(id)) fits_.resize(sprites_.size(), Fit::Unknown);
  Fit& fit = fits_[static_cast<size_t>(id)];
  if (fit == Fit::Unknown) {
    int w = 0, h = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
    fit = rt::frames_inside_atlas(info, w, h) ? Fit::Inside : Fit::Outside;
    if (fit == Fit::Outside) {
      SDL_Log("updraft: sprite %s: its frames reach past the %d x %d atlas %s", info.name.c_str(),
              w, h, info.atlas.c_str());
    }
  }
  return fit == Fit::Inside ? tex : nullptr;
}

SDL_Texture* Renderer::puff_texture() {
  if (puff_) return puff_;
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, kPuffTexture, kPuffTexture, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  // A soft disc: opaque at the centre, fading smoothly to nothing at the rim.
  auto* px = static_cast<uint32_t*>(s->pixels);
  const double c = (kPuffTexture - 1) / 2.0;
  for (int y = 0; y < kPuffTexture; ++y) {
    for (int x = 0; x < kPuffTexture; ++x) {
      const double d = std::hypot(x - c, y - c) / (kPuffTexture / 2.0);
      const double a = d >= 1 ? 0 : (1 - d) * (1 - d) * (1 + 2 * d);
      px[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, 255, 255, 255, alpha_byte(a));
    }
  }
  puff_ = SDL_CreateTextureFromSurface(sdl_, s);
  SDL_FreeSurface(s);
  if (puff_) SDL_SetTextureBlendMode(puff_, SDL_BLENDMODE_BLEND);
  return puff_;
}

void Renderer::draw_puffs(const rt::DrawList& list, const View& v) {
  if (list.puffs.empty()) return;
  SDL_Texture* tex = puff_texture();
  if (!tex) return;
  for (const rt::PuffCmd& p : list.puffs) {
    modulate(tex, p.colour, p.alpha);
    const SDL_FRect dst{static_cast<float>(v.tx(p.x - p.size)),
                        static_cast<float>(v.ty(p.y - p.size)),
                        static_cast<float>(2 * p.size * v.s), static_cast<float>(2 * p.size * v.s)};
    SDL_RenderCopyF(sdl_, tex, nullptr, &dst);
  }
}

void Renderer::draw_sprite(const rt::SpriteCmd& c, const View& v) {
  if (c.sprite == rt::kNoSprite || c.xscale == 0 || c.yscale == 0 || c.alpha <= 0) return;
  const rt::SpriteInfo& info = sprites_.info(c.sprite);
  SDL_Texture* tex = sprite_texture(c.sprite);
  if (!tex) return;
  const double w = info.width, h = info.height;
  const SDL_Rect src{info.atlas_x + c.frame * info.width, info.atlas_y, info.width, info.height};
  // The image's corners in scene pixels around the origin, mirrored by a negative scale.
  const double left = c.x + std::min(-info.origin_x * c.xscale, (w - info.origin_x) * c.xscale);
  const double top = c.y + std::min(-info.origin_y * c.yscale, (h - info.origin_y) * c.yscale);
  const SDL_FRect dst{static_cast<float>(v.tx(left)), static_cast<float>(v.ty(top)),
                      static_cast<float>(w * std::fabs(c.xscale) * v.s),
                      static_cast<float>(h * std::fabs(c.yscale) * v.s)};
  const SDL_FPoint pivot{static_cast<float>((c.x - left) * v.s),
                         static_cast<float>((c.y - top) * v.s)};
  const int flip =
      (c.xscale < 0 ? SDL_FLIP_HORIZONTAL : 0) | (c.yscale < 0 ? SDL_FLIP_VERTICAL : 0);
  modulate(tex, c.tint, c.alpha);
  if (c.angle == 0 && flip == 0) {
    SDL_RenderCopyF(sdl_, tex, &src, &dst);  // much cheaper on the software renderer
    return;
  }
  // The game turns counterclockwise; SDL turns clockwise on a screen whose y grows downward.
  SDL_RenderCopyExF(sdl_, tex, &src, &dst, -c.angle, &pivot, static_cast<SDL_RendererFlip>(flip));
}

void Renderer::draw_rect(const rt::RectCmd& c, const View& v) {
  set_draw_colour(sdl_, c.colour, c.alpha);
  const SDL_Rect r = snapped(v.tx(c.x1), v.ty(c.y1), v.tx(c.x2), v.ty(c.y2));
  if (!c.outline) {
    SDL_RenderFillRect(sdl_, &r);
    return;
  }
  const int t = std::max(1, static_cast<int>(std::lround(v.s)));
  const SDL_Rect sides[] = {{r.x, r.y, r.w, t},
                            {r.x, r.y + r.h - t, r.w, t},
                            {r.x, r.y + t, t, r.h - 2 * t},
                            {r.x + r.w - t, r.y + t, t, r.h - 2 * t}};
  SDL_RenderFillRects(sdl_, sides, 4);
}

void Renderer::draw_bar(const rt::BarCmd& c, const View& v) {
  draw_rect({c.x1, c.y1, c.x2, c.y2, c.back, 1, false}, v);
  const double f = std::clamp(c.fill, 0.0, 1.0);
  if (f > 0) {
    rt::RectCmd filled{c.x1, c.y1, c.x2, c.y2, blend(c.low, c.high, f), 1, false};
    // The bar fills along its longer side, from the low end or, when asked, from the high end.
    if (std::fabs(c.x2 - c.x1) >= std::fabs(c.y2 - c.y1)) {
      if (c.from_high) {
        filled.x1 = c.x2 - (c.x2 - c.x1) * f;
      } else {
        filled.x2 = c.x1 + (c.x2 - c.x1) * f;
      }
    } else if (c.from_high) {
      filled.y1 = c.y2 - (c.y2 - c.y1) * f;
    } else {
      filled.y2 = c.y1 + (c.y2 - c.y1) * f;
    }
    draw_rect(filled, v);
  }
  if (c.border) draw_rect({c.x1, c.y1, c.x2, c.y2, rt::colour::black, 1, true}, v);
}

void Renderer::draw_text(const rt::TextCmd& c, const View& v) {
  if (c.text.empty() || c.alpha <= 0 || c.xscale == 0 || c.yscale == 0) return;
  const TextBlock& block = texts_.get(c.font, c.text, c.wrap_width, c.line_sep, v.s);
  const double ax = v.tx(c.x), ay = v.ty(c.y);
  const double block_top = c.valign == rt::VAlign::Top      ? 0
                           : c.valign == rt::VAlign::Middle ? -block.height / 2
                                                            : -block.height;
  const int flip =
      (c.xscale < 0 ? SDL_FLIP_HORIZONTAL : 0) | (c.yscale < 0 ? SDL_FLIP_VERTICAL : 0);
  for (size_t i = 0; i < block.lines.size(); ++i) {
    const TextLine& line = block.lines[i];
    if (!line.texture) continue;
    // Each line is placed by the alignment, then scaled and turned about the text's anchor.
    const double lx = c.halign == rt::HAlign::Left     ? 0
                      : c.halign == rt::HAlign::Centre ? -line.w / 2.0
                                                       : -static_cast<double>(line.w);
    const double ly = block_top + block.line_skip * static_cast<double>(i);
    const double left = std::min(lx * c.xscale, (lx + line.w) * c.xscale);
    const double top = std::min(ly * c.yscale, (ly + line.h) * c.yscale);
    const SDL_FRect dst{static_cast<float>(ax + left), static_cast<float>(ay + top),
                        static_cast<float>(line.w * std::fabs(c.xscale)),
                        static_cast<float>(line.h * std::fabs(c.yscale))};
    const SDL_FPoint pivot{static_cast<float>(-left), static_cast<float>(-top)};
    modulate(line.texture, c.colour, c.alpha);
    SDL_RenderCopyExF(sdl_, line.texture, nullptr, &dst, -c.angle, &pivot,
                      static_cast<SDL_RendererFlip>(flip));
  }
}

void Renderer::draw_overlay_text(rt::FontId font, const std::string& text, double x, double y,
                                 rt::HAlign halign, rt::VAlign valign, uint32_t colour,
                                 double scale) {
  // The view scales positions and the font alike; the position is already in output pixels.
  rt::TextCmd cmd{font, text, x / scale, y / scale, halign, valign, -1, -1, 0, 1, 1, colour, 1};
  draw_text(cmd, View{0, 0, scale, 0, 0, 0, 0});
}

SDL_Texture* Renderer::band_target(int w, int h) {
  if (band_ && band_w_ == w && band_h_ == h) return band_;
  if (band_) SDL_DestroyTexture(band_);
  band_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, w, h);
  band_w_ = w;
  band_h_ = h;
  if (!band_) SDL_Log("updraft: no off-screen target for the turned camera: %s", SDL_GetError());
  return band_;
}

}  // namespace updraft::sdl
