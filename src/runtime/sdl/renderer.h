// Draws one frame's DrawList, the same code for the window and for screenshots.
//
// Camera at angle 0: the scene rectangle (L, T)-(L + width, T + height) fills the letterbox.
// Camera at 90 (level scenes): the band x from L - 160 to L + 640, y from T + 160 to T + 640 is
// drawn unturned into an off-screen target of 800 x 480 screen pixels, which is then turned a
// quarter turn counterclockwise onto the 480 x 800 screen; so scene point (x, y) lands at
// column y - (T + 160), row (L + 640) - x, and the course's +x runs up the screen. Turning the
// whole band once keeps every sprite and text exactly where the game put it.
//
// Order: black, the three background layers, the smoke puffs, then the commands in order.
// Everything is drawn at the output's own scale, so it is sharp on large and high-DPI windows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/draw_list.h"
#include "runtime/sdl/atlas_cache.h"
#include "runtime/sdl/font_set.h"
#include "runtime/sdl/letterbox.h"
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

  // Clears the whole output to black and draws the frame into `box`.
  void draw(const rt::DrawList& list, const Letterbox& box);

  // A text in output pixels, unturned, for overlays drawn over the game (the advert stand-ins).
  void draw_overlay_text(rt::FontId font, const std::string& text, double x, double y,
                         rt::HAlign halign, rt::VAlign valign, uint32_t colour, double scale);

  AtlasCache& atlases() { return atlases_; }
  SDL_Renderer* sdl() const { return sdl_; }
  TextCache& texts() { return texts_; }
  FontSet& fonts() { return fonts_; }

 private:
  struct View;  // scene to target mapping
  void draw_scene(const rt::DrawList& list, const View& v);
  void draw_backgrounds(const rt::DrawList& list, const View& v);
  void draw_puffs(const rt::DrawList& list, const View& v);
  void draw_sprite(const rt::SpriteCmd& c, const View& v);
  void draw_rect(const rt::RectCmd& c, const View& v);
  void draw_bar(const rt::BarCmd& c, const View& v);
  void draw_text(const rt::TextCmd& c, const View& v);
  SDL_Texture* sprite_texture(rt::SpriteId id);
  SDL_Texture* band_target(int w, int h);
  SDL_Texture* puff_texture();

  SDL_Renderer* sdl_;
  const rt::SpriteRegistry& sprites_;
  AtlasCache atlases_;
  FontSet fonts_;
  TextCache texts_;
  // Per sprite: whether its frames were found inside its atlas (unknown until first drawn).
  enum class Fit : uint8_t { Unknown, Inside, Outside };
  std::vector<Fit> fits_;
  SDL_Texture* band_ = nullptr;
  int band_w_ = 0, band_h_ = 0;
  SDL_Texture* puff_ = nullptr;
};

}  // namespace updraft::sdl
