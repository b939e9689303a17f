// Draws one frame's DrawList, the same code for the window and for screenshots.
//
// The screen shows what the list's camera shows (runtime/camera.h), scaled into the letterbox.
// A turned camera's turn is folded into each sprite's and text's own position and angle, and
// everything is drawn straight to the screen: a text turned by -90 comes out upright and
// unturned, and no picture of the turned scene is drawn and then turned as a whole.
//
// Order: black, the three background layers, the soft discs, then the commands in order. The
// black, and every layer under it, is left out under an opaque layer, which covers the screen.
// Everything is drawn at the output's own scale, so it is sharp on large and high-DPI windows.
#pragma once

#include <SDL_rect.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/draw_list.h"
#include "runtime/sdl/atlas_cache.h"
#include "runtime/sdl/background_tiles.h"
#include "runtime/sdl/font_set.h"
#include "runtime/sdl/letterbox.h"
#include "runtime/sdl/sprite_copies.h"
#include "runtime/sdl/text_cache.h"
#include "runtime/sprite.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace updraft::sdl {

class Renderer {
 public:
  // `font_dir` holds fonts.txt and the font files; atlases are found beside the manifest.
  Renderer(SDL_Renderer* sdl, const rt::SpriteRegistry& sprites, const std::string& font_dir);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws the frame into `box` and black around it; every output pixel is drawn anew.
  void draw(const rt::DrawList& list, const Letterbox& box);

  // Draws the commands of a list, through its camera, over what the last draw() left, with no
  // backgrounds, discs or clearing: a panel over the picture of a frozen scene.
  void draw_over(const rt::DrawList& list, const Letterbox& box);

  // A text in output pixels, unturned, for overlays drawn over the game (the advert stand-ins).
  void draw_overlay_text(rt::FontId font, const std::string& text, double x, double y,
                         rt::HAlign halign, rt::VAlign valign, uint32_t colour, double scale);

  // Rectangles in output pixels, filled or outlined one pixel wide, for the same overlays.
  void fill_overlay(const SDL_FRect& r, uint32_t colour, double alpha);
  void outline_overlay(const SDL_FRect& r, uint32_t colour, double alpha);

  // Draws the sprite, between two sprites of another atlas, from a copy of it in that atlas
  // (sprite_copies.h): the sprite that nearly every screen draws among its own. None when the
  // name is not a sprite's.
  void share_sprite(const std::string& name);
  rt::SpriteId shared_sprite() const { return copies_.shared(); }  // kNoSprite for none

  AtlasCache& atlases() { return atlases_; }
  SDL_Renderer* sdl() const { return sdl_; }
  TextCache& texts() { return texts_; }
  FontSet& fonts() { return fonts_; }

 private:
  struct View;    // scene to target mapping
  struct Layers;  // the background tiles of one frame
  Layers prepare_backgrounds(const rt::DrawList& list, bool turned);
  void stack_backgrounds(const rt::DrawList& list, bool turned, Layers* layers);
  // `cleared`: the screen already shows the clear colour.
  void draw_scene(const rt::DrawList& list, const Layers& layers, const View& v, bool cleared);
  void draw_backgrounds(const rt::DrawList& list, const Layers& layers, const View& v);
  void draw_discs(const rt::DrawList& list, const View& v);
  void draw_commands(const rt::DrawList& list, const View& v);
  void draw_sprite(const rt::SpriteCmd& c, const View& v);
  void draw_rect(const rt::RectCmd& c, const View& v);
  void draw_bar(const rt::BarCmd& c, const View& v);
  void draw_text(const rt::TextCmd& c, const View& v);
  SDL_Texture* sprite_texture(rt::SpriteId id);
  // Where to draw a sprite from: its own atlas, or a copy in the last sprite's atlas.
  struct Placed {
    const rt::SpriteInfo* info;
    SDL_Texture* texture;  // null when it cannot be drawn
  };
  Placed place(rt::SpriteId id);
  SDL_Texture* disc_texture();
  // Fills rectangles, blended, from the white texel of the text pages: Mesa's rasteriser then
  // draws every rectangle with the shader the sprites use, rather than making one more for the
  // first frame, and a fill between two labels stays on their texture.
  void fill(const SDL_FRect* rects, int count, uint32_t colour, double alpha);

  SDL_Renderer* sdl_;
  const rt::SpriteRegistry& sprites_;
  AtlasCache atlases_;
  FontSet fonts_;
  TextCache texts_;
  BackgroundTiles tiles_;
  SpriteCopies copies_;
  const std::string* last_atlas_ = nullptr;  // of the last sprite drawn this frame
  // Per sprite: whether its frames were found inside its atlas (unknown until first drawn).
  enum class Fit : uint8_t { Unknown, Inside, Outside };
  std::vector<Fit> fits_;
  SDL_Texture* disc_ = nullptr;
  bool drawn_ = false;  // a frame has been drawn
};

}  // namespace updraft::sdl
