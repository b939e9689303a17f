// The images of the background layers, each copied once into a texture of its own, already
// turned the way the camera shows it. A scrolling scene redraws several full-screen tiles every
// frame; turning each of them every frame is the software renderer's dearest work, and a tile of
// its own can also be drawn without blending when it has no transparent pixel, which both renderers
// do faster and which lets the renderer skip what the tile covers; and a layer of clouds, mostly
// clear sky, is drawn only where it has something to show. A layer that keeps still over an opaque
// one (clouds over the ground) is painted onto a copy of it once, so that the two cost one opaque
// layer a frame. An unturned image that is the whole of its atlas, as a still backdrop's may be, is
// drawn from the atlas itself, since a copy would only hold its pixels twice.
#pragma once

#include <SDL_rect.h>

#include <map>
#include <utility>
#include <vector>

#include "runtime/sprite.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace updraft::sdl {

struct AtlasAlpha;

struct BackgroundTile {
  SDL_Texture* texture = nullptr;
  // `texture` is the atlas's, not the tile's own: it shares its settings with the sprites and
  // goes when the atlas does, so it is taken afresh from the atlas each frame.
  bool in_atlas = false;
  rt::SpriteId sprite = rt::kNoSprite;  // the layer's image; none for two layers painted as one
  int frame = 0;                        // which of the image's frames
  bool opaque = false;                  // every pixel fully opaque
  int w = 0, h = 0;                     // the texture's size
  // The parts of the tile, in its own pixels, outside which every pixel is fully clear: the
  // whole tile, or rows of squares merged along each row.
  std::vector<SDL_Rect> parts;
};

class BackgroundTiles {
 public:
  explicit BackgroundTiles(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~BackgroundTiles();
  BackgroundTiles(const BackgroundTiles&) = delete;
  BackgroundTiles& operator=(const BackgroundTiles&) = delete;

  // Frame `frame` of the sprite, taken from `atlas` and turned a quarter turn counterclockwise
  // when `turned`; null when no texture could be made. Its clear and opaque parts are judged
  // from `alpha`, the atlas's, or else read back from the GPU. May switch the render target, so
  // it is called before a frame's drawing starts. Tiles of the other turn are dropped: a screen
  // shows one turn at a time, so only the current screen's tiles are kept.
  const BackgroundTile* get(rt::SpriteId id, int frame, const rt::SpriteInfo& info,
                            SDL_Texture* atlas, bool turned, const AtlasAlpha* alpha);

  // Sets the tile's texture for drawing the tile, and afterwards puts back the settings of an
  // atlas that the sprites draw from too.
  void ready(const BackgroundTile& tile) const;
  void done(const BackgroundTile& tile) const;

  // Whether tiles are drawn at one screen pixel per tile pixel. Then they are sampled, not
  // filtered: the picture is the same and Mesa's rasteriser on the processor draws a scrolling
  // scene's layers for about a quarter less CPU. Scaled, as in a window of another size, they are
  // filtered. Called before a frame's drawing starts, as SDL applies it at once.
  void set_sharp(bool sharp);

  // An opaque tile: `base` (opaque) with `over` drawn on it `dx`, `dy` of its own pixels to
  // the right of and below its corner, both repeating; null when the two differ in size, or
  // while the pair has not yet shown the same offset two frames running: layers that drift
  // apart, each at a speed of its own, would otherwise cost a new tile every frame.
  const BackgroundTile* stacked(const BackgroundTile& base, const BackgroundTile& over, int dx,
                                int dy);

 private:
  // By sprite, not texture: an atlas freed and decoded again may come back at another's address.
  struct StackKey {
    rt::SpriteId base = rt::kNoSprite;
    rt::SpriteId over = rt::kNoSprite;
    int dx = 0, dy = 0;
    bool operator==(const StackKey&) const = default;
  };
  void make_stacked(const BackgroundTile& base, const BackgroundTile& over, const StackKey& key);

  BackgroundTile make(const rt::SpriteInfo& info, int frame, SDL_Texture* atlas, bool turned,
                      const AtlasAlpha* alpha);
  void clear();
  void apply_scale_mode(SDL_Texture* texture) const;

  SDL_Renderer* renderer_;
  bool turned_ = false;
  bool sharp_ = false;
  std::map<std::pair<rt::SpriteId, int>, BackgroundTile> tiles_;  // by sprite and frame
  StackKey stack_key_, candidate_;  // the pair of the stacked tile, and of the last frame
  BackgroundTile stack_;
};

}  // namespace updraft::sdl
