#include "runtime/sdl/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "runtime/background_frame.h"

namespace updraft::sdl {

namespace {

constexpr int kDiscTexture = 64;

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

// Whether a counterclockwise angle in degrees is a whole number of turns.
bool upright(double angle) {
  return std::fmod(angle, 360.0) == 0;
}

}  // namespace

// Scene to output: the camera's mapping to the screen, then the letterbox's scale and corner.
struct Renderer::View {
  rt::CameraView cam;
  double s;  // output pixels per scene pixel
  double dx, dy;

  double px(double x, double y) const { return dx + cam.screen_x(x, y) * s; }
  double py(double x, double y) const { return dy + cam.screen_y(x, y) * s; }
  double turn() const { return cam.turn(); }
  SDL_Rect rect(double x1, double y1, double x2, double y2) const {
    return snapped(px(x1, y1), py(x1, y1), px(x2, y2), py(x2, y2));
  }
};

// Each layer's tile for this frame, and the first layer to draw: the last opaque one, since it
// covers everything drawn before it. -1 when none is opaque, so the clear colour shows.
struct Renderer::Layers {
  // Per layer, a tile for each frame of its image that is shown (background_frame.h).
  std::array<std::array<const BackgroundTile*, rt::kMaxBackgroundFrames>, rt::kBackgroundLayers>
      tiles{};
  std::array<int, rt::kBackgroundLayers> frames{};
  std::array<const rt::SpriteInfo*, rt::kBackgroundLayers> infos{};
  std::array<SDL_Texture*, rt::kBackgroundLayers> atlases{};  // drawn from when there is no tile
  int first_opaque = -1;
};

Renderer::Renderer(SDL_Renderer* sdl, const rt::SpriteRegistry& sprites,
                   const std::string& font_dir)
    : sdl_(sdl),
      sprites_(sprites),
      atlases_(sdl, sprites.manifest_dir()),
      fonts_(font_dir),
      texts_(sdl, fonts_),
      tiles_(sdl),
      copies_(sprites) {
  atlases_.on_upload([this](const std::string& atlas, const SDL_Surface& picture) {
    copies_.uploaded(atlas, picture);
  });
}

void Renderer::share_sprite(const std::string& name) {
  copies_.share(sprites_.find(name));
}

Renderer::~Renderer() {
  if (disc_) SDL_DestroyTexture(disc_);
}

void Renderer::draw(const rt::DrawList& list, const Letterbox& box) {
  last_atlas_ = nullptr;
  texts_.pages().next_frame();
  const bool turned = list.camera.turned();
  // Tiles are made by drawing into a texture of their own, so before this frame's drawing.
  tiles_.set_sharp(box.scale == 1);
  const Layers layers = prepare_backgrounds(list, turned);
  SDL_SetRenderTarget(sdl_, nullptr);
  int out_w = 0, out_h = 0;
  SDL_GetRendererOutputSize(sdl_, &out_w, &out_h);
  const bool fills_output = box.x <= 0 && box.y <= 0 && box.w >= out_w && box.h >= out_h;
  // Bars beside the screen are black. Under no opaque layer the screen shows its clear colour,
  // which the clear itself paints when the screen fills the output: a fill would cost Mesa's
  // rasteriser a shader of its own to make on the first frame.
  const bool screen_cleared = fills_output && layers.first_opaque < 0;
  if (!fills_output || layers.first_opaque < 0) {
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    set_draw_colour(sdl_, screen_cleared ? list.clear_colour : rt::colour::black, 1);
    SDL_RenderClear(sdl_);
  }
  const SDL_Rect clip{box.x, box.y, box.w, box.h};
  SDL_RenderSetClipRect(sdl_, &clip);
  const rt::Camera shown = rt::moved_on_screen(list.camera, list.jolt.x, list.jolt.y);
  const View view{rt::CameraView(shown), box.scale, static_cast<double>(box.x),
                  static_cast<double>(box.y)};
  draw_scene(list, layers, view, screen_cleared);
  SDL_RenderSetClipRect(sdl_, nullptr);
  drawn_ = true;
}

Renderer::Layers Renderer::prepare_backgrounds(const rt::DrawList& list, bool turned) {
  Layers layers;
  for (size_t i = 0; i < list.backgrounds.size(); ++i) {
    const rt::BackgroundLayer& layer = list.backgrounds[i];
    if (!layer.visible || layer.image.empty()) continue;
    const rt::SpriteId id = sprites_.find(layer.image);
    if (id == rt::kNoSprite) continue;
    const rt::SpriteInfo& info = sprites_.info(id);
    if (!info.pieces.empty()) continue;  // a layer is copied whole, so it cannot be in pieces
    SDL_Texture* atlas = sprite_texture(id);
    if (!atlas) continue;
    layers.infos[i] = &info;
    layers.frames[i] = std::clamp(info.frames, 1, rt::kMaxBackgroundFrames);
    // Making a tile draws into a texture of its own, which the rasteriser must first prepare
    // for; the first frame, which the player waits for, draws straight from the atlas.
    if (!drawn_) {
      modulate(atlas, rt::colour::white, 1);
      layers.atlases[i] = atlas;
      // An opaque atlas covers what lies under the layer, as an opaque tile does: nothing
      // under it is drawn, and Mesa's rasteriser makes one shader fewer for the first frame.
      if (atlases_.opaque(info.atlas)) layers.first_opaque = static_cast<int>(i);
      continue;
    }
    // A layer shows when every frame has its tile, and covers what lies under it when they
    // are all opaque.
    bool all = true, opaque = true;
    for (int f = 0; f < layers.frames[i]; ++f) {
      const BackgroundTile* tile =
          tiles_.get(id, f, info, atlas, turned, atlases_.alpha(info.atlas));
      layers.tiles[i][static_cast<size_t>(f)] = tile;
      all = all && tile;
      opaque = opaque && tile && tile->opaque;
    }
    if (!all) layers.tiles[i] = {};
    if (all && opaque) layers.first_opaque = static_cast<int>(i);
  }
  stack_backgrounds(list, turned, &layers);
  return layers;
}

// The layer over the first opaque one, when it keeps still against it, painted onto it.
void Renderer::stack_backgrounds(const rt::DrawList& list, bool turned, Layers* layers) {
  const int base = layers->first_opaque;
  if (base < 0 || base + 1 >= rt::kBackgroundLayers) return;
  const auto b = static_cast<size_t>(base);
  if (layers->frames[b] != 1 || layers->frames[b + 1] != 1) return;  // one tile each
  if (!layers->tiles[b][0] || !layers->tiles[b + 1][0]) return;
  // The over layer's corner from the base layer's, in the tiles' own (turned) pixels.
  const double ddx = list.backgrounds[b + 1].x - list.backgrounds[b].x;
  const double ddy = list.backgrounds[b + 1].y - list.backgrounds[b].y;
  const double right = turned ? ddy : ddx, down = turned ? -ddx : ddy;
  if (right != std::floor(right) || down != std::floor(down)) return;
  const BackgroundTile* both = tiles_.stacked(*layers->tiles[b][0], *layers->tiles[b + 1][0],
                                              static_cast<int>(right), static_cast<int>(down));
  if (!both) return;
  layers->tiles[b][0] = both;
  layers->tiles[b + 1][0] = nullptr;
}

void Renderer::draw_scene(const rt::DrawList& list, const Layers& layers, const View& v,
                          bool cleared) {
  if (layers.first_opaque < 0 && !cleared) {
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    set_draw_colour(sdl_, list.clear_colour, 1);
    const SDL_Rect all = v.rect(v.cam.left(), v.cam.top(), v.cam.right(), v.cam.bottom());
    SDL_RenderFillRect(sdl_, &all);
  }
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
  draw_backgrounds(list, layers, v);
  draw_discs(list, v);
  draw_commands(list, v);
}

void Renderer::draw_over(const rt::DrawList& list, const Letterbox& box) {
  last_atlas_ = nullptr;
  SDL_SetRenderTarget(sdl_, nullptr);
  const SDL_Rect clip{box.x, box.y, box.w, box.h};
  SDL_RenderSetClipRect(sdl_, &clip);
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
  draw_commands(list, View{rt::CameraView(list.camera), box.scale, static_cast<double>(box.x),
                           static_cast<double>(box.y)});
  SDL_RenderSetClipRect(sdl_, nullptr);
}

void Renderer::draw_commands(const rt::DrawList& list, const View& v) {
  for (const rt::DrawCmd& cmd : list.cmds) {
    switch (cmd.type) {
      case rt::DrawCmd::Type::Sprite:
        draw_sprite(cmd.sprite, v);
        break;
      case rt::DrawCmd::Type::Rect:
        draw_rect(list.rect_of(cmd), v);
        break;
      case rt::DrawCmd::Type::Bar:
        draw_bar(list.bar_of(cmd), v);
        break;
      case rt::DrawCmd::Type::Text:
        draw_text(list.text_of(cmd), v);
        break;
    }
  }
}

void Renderer::draw_backgrounds(const rt::DrawList& list, const Layers& layers, const View& v) {
  for (int i = std::max(0, layers.first_opaque); i < rt::kBackgroundLayers; ++i) {
    const auto& tiles = layers.tiles[static_cast<size_t>(i)];
    SDL_Texture* atlas = layers.atlases[static_cast<size_t>(i)];
    if (!tiles[0] && !atlas) continue;
    const rt::BackgroundLayer& layer = list.backgrounds[static_cast<size_t>(i)];
    const rt::SpriteInfo& info = *layers.infos[static_cast<size_t>(i)];
    const int frames = layers.frames[static_cast<size_t>(i)];
    const double w = info.width, h = info.height;
    // Tiles repeat from the layer's position in both directions over the visible area.
    const double x0 = layer.x + std::floor((v.cam.left() - layer.x) / w) * w;
    const double y0 = layer.y + std::floor((v.cam.top() - layer.y) / h) * h;
    for (double x = x0; x < v.cam.right(); x += w) {
      const int frame = rt::background_frame(std::llround((x - layer.x) / w), frames);
      const BackgroundTile* tile = tiles[static_cast<size_t>(frame)];
      if (tile) tiles_.ready(*tile);
      for (double y = y0; y < v.cam.bottom(); y += h) {
        const SDL_Rect dst = v.rect(x, y, x + w, y + h);
        if (!tile) {
          // Straight from the atlas, turned about the tile's centre.
          const SDL_Rect src{info.atlas_x + frame * info.width, info.atlas_y, info.width,
                             info.height};
          const double cx = dst.x + dst.w / 2.0, cy = dst.y + dst.h / 2.0;
          const SDL_FRect from{static_cast<float>(cx - w * v.s / 2),
                               static_cast<float>(cy - h * v.s / 2), static_cast<float>(w * v.s),
                               static_cast<float>(h * v.s)};
          SDL_RenderCopyExF(sdl_, atlas, &src, &from, -v.turn(), nullptr, SDL_FLIP_NONE);
          continue;
        }
        // Each part's edges are rounded on their own, so that neighbouring parts meet.
        const double kx = static_cast<double>(dst.w) / tile->w;
        const double ky = static_cast<double>(dst.h) / tile->h;
        for (const SDL_Rect& part : tile->parts) {
          const SDL_Rect to =
              snapped(dst.x + part.x * kx, dst.y + part.y * ky, dst.x + (part.x + part.w) * kx,
                      dst.y + (part.y + part.h) * ky);
          SDL_RenderCopy(sdl_, tile->texture, &part, &to);
        }
      }
      if (tile) tiles_.done(*tile);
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

Renderer::Placed Renderer::place(rt::SpriteId id) {
  const rt::SpriteInfo& own = sprites_.info(id);
  SDL_Texture* tex = sprite_texture(id);
  if (!tex) return {&own, nullptr};
  if (id == copies_.shared() && last_atlas_ && *last_atlas_ != own.atlas) {
    // The last sprite's atlas is a texture already: it was drawn from this frame.
    SDL_Texture* there = atlases_.texture(*last_atlas_);
    if (const rt::SpriteInfo* copy = copies_.in(*last_atlas_, there)) return {copy, there};
  }
  last_atlas_ = &own.atlas;
  return {&own, tex};
}

SDL_Texture* Renderer::disc_texture() {
  if (disc_) return disc_;
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, kDiscTexture, kDiscTexture, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  // A soft disc: opaque at the centre, fading smoothly to nothing at the rim.
  auto* px = static_cast<uint32_t*>(s->pixels);
  const double c = (kDiscTexture - 1) / 2.0;
  for (int y = 0; y < kDiscTexture; ++y) {
    for (int x = 0; x < kDiscTexture; ++x) {
      const double d = std::hypot(x - c, y - c) / (kDiscTexture / 2.0);
      const double a = d >= 1 ? 0 : (1 - d) * (1 - d) * (1 + 2 * d);
      px[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, 255, 255, 255, alpha_byte(a));
    }
  }
  disc_ = SDL_CreateTextureFromSurface(sdl_, s);
  SDL_FreeSurface(s);
  if (disc_) SDL_SetTextureBlendMode(disc_, SDL_BLENDMODE_BLEND);
  return disc_;
}

void Renderer::draw_discs(const rt::DrawList& list, const View& v) {
  if (list.discs.empty()) return;
  SDL_Texture* tex = disc_texture();
  if (!tex) return;
  for (const rt::DiscCmd& d : list.discs) {
    modulate(tex, d.colour, d.alpha);
    const double r = d.radius * v.s;  // a disc looks the same turned
    const SDL_FRect dst{static_cast<float>(v.px(d.x, d.y) - r),
                        static_cast<float>(v.py(d.x, d.y) - r), static_cast<float>(2 * r),
                        static_cast<float>(2 * r)};
    SDL_RenderCopyF(sdl_, tex, nullptr, &dst);
  }
}

void Renderer::draw_sprite(const rt::SpriteCmd& c, const View& v) {
  if (c.sprite == rt::kNoSprite || c.xscale == 0 || c.yscale == 0 || c.alpha <= 0) return;
  const Placed at = place(c.sprite);
  const rt::SpriteInfo& info = *at.info;
  if (c.frame < 0 || c.frame >= info.frames) return;
  const rt::FramePiece p = rt::frame_piece(info, c.frame);
  if (p.w <= 0 || p.h <= 0) return;  // nothing of this frame shows
  SDL_Texture* tex = at.texture;
  if (!tex) return;
  const SDL_Rect src{p.x, p.y, p.w, p.h};
  // The piece's top-left corner in its own unturned frame, in output pixels from the origin,
  // mirrored by a negative scale; SDL turns it about the origin, which the pivot names. The
  // piece lands where its pixels lay in the whole frame, so it is sampled as the frame was.
  const double l = p.dx - info.origin_x, r = p.dx + p.w - info.origin_x;
  const double t = p.dy - info.origin_y, b = p.dy + p.h - info.origin_y;
  const double left = std::min(l * c.xscale, r * c.xscale) * v.s;
  const double top = std::min(t * c.yscale, b * c.yscale) * v.s;
  const SDL_FRect dst{static_cast<float>(v.px(c.x, c.y) + left),
                      static_cast<float>(v.py(c.x, c.y) + top),
                      static_cast<float>(p.w * std::fabs(c.xscale) * v.s),
                      static_cast<float>(p.h * std::fabs(c.yscale) * v.s)};
  const SDL_FPoint pivot{static_cast<float>(-left), static_cast<float>(-top)};
  const int flip =
      (c.xscale < 0 ? SDL_FLIP_HORIZONTAL : 0) | (c.yscale < 0 ? SDL_FLIP_VERTICAL : 0);
  modulate(tex, c.tint, c.alpha);
  const double angle = c.angle + v.turn();
  if (upright(angle) && flip == 0) {
    SDL_RenderCopyF(sdl_, tex, &src, &dst);  // much cheaper on the software renderer
    return;
  }
  // The game turns counterclockwise; SDL turns clockwise on a screen whose y grows downward.
  const auto mirror = static_cast<SDL_RendererFlip>(flip);
  if (atlases_.turned().copy(tex, src, dst, -angle, pivot, mirror)) return;  // the same, cheaper
  SDL_RenderCopyExF(sdl_, tex, &src, &dst, -angle, &pivot, mirror);
}

void Renderer::fill(const SDL_FRect* rects, int count, uint32_t colour, double alpha) {
  const std::optional<PagePlace> white = texts_.pages().white();
  if (!white) {  // no texture to be had: plain fills, which look the same
    set_draw_colour(sdl_, colour, alpha);
    SDL_RenderFillRectsF(sdl_, rects, count);
    return;
  }
  modulate(white->texture, colour, alpha);
  // Cut to what shows: SDL's software renderer stretches a texture past the target's edges
  // through a temporary picture of the whole rectangle.
  int out_w = 0, out_h = 0;
  SDL_GetRendererOutputSize(sdl_, &out_w, &out_h);
  SDL_FRect shown{0, 0, static_cast<float>(out_w), static_cast<float>(out_h)};
  if (SDL_RenderIsClipEnabled(sdl_)) {
    SDL_Rect clip;
    SDL_RenderGetClipRect(sdl_, &clip);
    shown = {static_cast<float>(clip.x), static_cast<float>(clip.y), static_cast<float>(clip.w),
             static_cast<float>(clip.h)};
  }
  for (int i = 0; i < count; ++i) {
    SDL_FRect part;
    if (SDL_IntersectFRect(&rects[i], &shown, &part)) {
      SDL_RenderCopyF(sdl_, white->texture, &white->src, &part);
    }
  }
}

void Renderer::fill_overlay(const SDL_FRect& r, uint32_t colour, double alpha) {
  fill(&r, 1, colour, alpha);
}

void Renderer::outline_overlay(const SDL_FRect& r, uint32_t colour, double alpha) {
  const SDL_FRect sides[] = {{r.x, r.y, r.w, 1},
                             {r.x, r.y + r.h - 1, r.w, 1},
                             {r.x, r.y + 1, 1, r.h - 2},
                             {r.x + r.w - 1, r.y + 1, 1, r.h - 2}};
  fill(sides, 4, colour, alpha);
}

void Renderer::draw_rect(const rt::RectCmd& c, const View& v) {
  const SDL_Rect r = v.rect(c.x1, c.y1, c.x2, c.y2);
  const auto f = [](int x, int y, int w, int h) {
    return SDL_FRect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                     static_cast<float>(h)};
  };
  if (!c.outline) {
    const SDL_FRect whole = f(r.x, r.y, r.w, r.h);
    fill(&whole, 1, c.colour, c.alpha);
    return;
  }
  const int t = std::max(1, static_cast<int>(std::lround(v.s)));
  const SDL_FRect sides[] = {f(r.x, r.y, r.w, t), f(r.x, r.y + r.h - t, r.w, t),
                             f(r.x, r.y + t, t, r.h - 2 * t),
                             f(r.x + r.w - t, r.y + t, t, r.h - 2 * t)};
  fill(sides, 4, c.colour, c.alpha);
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
  const double ax = v.px(c.x, c.y), ay = v.py(c.x, c.y);
  const double angle = c.angle + v.turn();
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
    if (upright(angle) && flip == 0) {
      SDL_RenderCopyF(sdl_, line.texture, &line.src, &dst);
    } else {
      SDL_RenderCopyExF(sdl_, line.texture, &line.src, &dst, -angle, &pivot,
                        static_cast<SDL_RendererFlip>(flip));
    }
  }
}

void Renderer::draw_overlay_text(rt::FontId font, const std::string& text, double x, double y,
                                 rt::HAlign halign, rt::VAlign valign, uint32_t colour,
                                 double scale) {
  // The view scales positions and the font alike; the position is already in output pixels.
  rt::TextCmd cmd{font, text, x / scale, y / scale, halign, valign, -1, -1, 0, 1, 1, colour, 1};
  draw_text(cmd, View{rt::CameraView(rt::Camera{}), scale, 0, 0});
}

}  // namespace updraft::sdl
