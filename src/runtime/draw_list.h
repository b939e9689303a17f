// What one frame draws, in scene coordinates and in order: the backends turn it into pixels
// (desktop, screenshots) or keep it for tests (headless). Nothing here touches a window.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "runtime/camera.h"
#include "runtime/scene.h"
#include "runtime/sprite.h"

namespace updraft::rt {

namespace colour {
inline constexpr uint32_t black = 0x000000;
inline constexpr uint32_t white = 0xffffff;
inline constexpr uint32_t red = 0xff0000;
inline constexpr uint32_t green = 0x00ff00;
inline constexpr uint32_t grey = 0x808080;
inline constexpr uint32_t dark_grey = 0x404040;
}  // namespace colour

enum class FontId { font_12, font_20, font_30 };
enum class HAlign { Left, Centre, Right };
enum class VAlign { Top, Middle, Bottom };

// Drawing needs no more than single precision; a busy frame holds tens of thousands of these.
struct SpriteCmd {
  SpriteId sprite;
  int frame;
  float x, y, xscale, yscale, angle;
  uint32_t tint;
  float alpha;

  static SpriteCmd make(SpriteId sprite, int frame, double x, double y, double xscale,
                        double yscale, double angle, uint32_t tint, double alpha) {
    return {sprite,
            frame,
            static_cast<float>(x),
            static_cast<float>(y),
            static_cast<float>(xscale),
            static_cast<float>(yscale),
            static_cast<float>(angle),
            tint,
            static_cast<float>(alpha)};
  }
};

struct RectCmd {
  double x1, y1, x2, y2;
  uint32_t colour;
  double alpha;
  bool outline;
};

struct TextCmd {
  FontId font;
  std::string text;  // UTF-8
  double x, y;
  HAlign halign;
  VAlign valign;
  double wrap_width;  // < 0: no wrapping
  double line_sep;    // < 0: the font's own
  double angle, xscale, yscale;
  uint32_t colour;
  double alpha;
};

// A bar filled from its (x2, y2) end toward (x1, y1)... as the caller lays it out: `fill` in 0..1
// of the length along the long axis, starting from the `from_high` end when set.
struct BarCmd {
  double x1, y1, x2, y2;
  double fill;
  uint32_t back, low, high;  // fill blends from `low` (empty) to `high` (full)
  bool from_high;
  bool border;
};

// A round blob: opaque at its centre, fading smoothly to nothing at its radius.
struct DiscCmd {
  double x, y, radius;
  uint32_t colour;
  double alpha;
};

// One drawing step. Rectangles, bars and texts live out of line in DrawList (cmd.index is the
// place in their vector), so a command is no bigger than a sprite: gathering writes one per
// entity, and a busy frame holds tens of thousands of them.
struct DrawCmd {
  enum class Type { Sprite, Rect, Text, Bar } type;
  union {
    SpriteCmd sprite;
    uint32_t index;
  };
};
// The tag and the sprite, nothing wider: with doubles in the union a command took 64 bytes and
// gathering a large frame was bound by the memory it wrote.
static_assert(sizeof(DrawCmd) <= 40);

// How far the whole picture is moved on the screen this frame, in screen pixels (right, down).
struct Jolt {
  double x = 0, y = 0;
};

struct DrawList {
  Camera camera;
  Jolt jolt;  // drawing only: the camera above, which play reads, stays put
  uint32_t clear_colour = colour::black;
  std::array<BackgroundLayer, kBackgroundLayers> backgrounds;
  std::vector<DiscCmd> discs;  // over the backgrounds, beneath every command
  std::vector<DrawCmd> cmds;   // in drawing order
  std::vector<RectCmd> rects;  // what the Rect, Text and Bar commands refer to
  std::vector<TextCmd> texts;
  std::vector<BarCmd> bars;

  void add_sprite(const SpriteCmd& sprite) {
    DrawCmd cmd{DrawCmd::Type::Sprite, {}};
    cmd.sprite = sprite;
    cmds.push_back(cmd);
  }
  void add_rect(const RectCmd& rect) { add_indexed(DrawCmd::Type::Rect, rects, rect); }
  void add_text(TextCmd text) { add_indexed(DrawCmd::Type::Text, texts, std::move(text)); }
  void add_bar(const BarCmd& bar) { add_indexed(DrawCmd::Type::Bar, bars, bar); }

  const RectCmd& rect_of(const DrawCmd& cmd) const { return rects[cmd.index]; }
  const TextCmd& text_of(const DrawCmd& cmd) const { return texts[cmd.index]; }
  const BarCmd& bar_of(const DrawCmd& cmd) const { return bars[cmd.index]; }
  void clear() {
    jolt = {};
    discs.clear();
    cmds.clear();
    rects.clear();
    texts.clear();
    bars.clear();
  }

 private:
  template <typename T>
  void add_indexed(DrawCmd::Type type, std::vector<T>& items, T item) {
    DrawCmd cmd{type, {}};
    cmd.index = static_cast<uint32_t>(items.size());
    items.push_back(std::move(item));
    cmds.push_back(cmd);
  }
};

}  // namespace updraft::rt
