// Rectangles, bars and texts are kept beside the command list: each command still finds its own,
// in the order drawn, and a new frame starts with none of the last frame's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "world_fixture.h"

namespace updraft::rt {
namespace {

using testing::TinyWorld;
using T = DrawCmd::Type;

TextCmd label(const std::string& text) {
  return {FontId::font_12, text, 0, 0, HAlign::Left, VAlign::Top, -1, -1, 0, 1, 1,
          colour::white,   1};
}

BarCmd bar(double fill) {
  return {0, 0, 100, 10, fill, colour::black, colour::red, colour::green, false, true};
}

// A description of each command from what it refers to, so that a wrong index shows.
std::vector<std::string> described(const DrawList& list) {
  std::vector<std::string> out;
  for (const DrawCmd& c : list.cmds) {
    switch (c.type) {
      case T::Sprite:
        out.push_back("sprite " + std::to_string(static_cast<int>(c.sprite.x)));
        break;
      case T::Rect:
        out.push_back("rect " + std::to_string(static_cast<int>(list.rect_of(c).x1)));
        break;
      case T::Text:
        out.push_back("text " + list.text_of(c).text);
        break;
      case T::Bar:
        out.push_back("bar " + std::to_string(static_cast<int>(list.bar_of(c).fill * 100)));
        break;
    }
  }
  return out;
}

TEST(DrawList, MixedCommandsKeepTheirOrderAndContentFromFrameToFrame) {
  TinyWorld t;
  int frame = 0;
  t.kinds.add("painter").on_draw([&](World& w, Entity&) {
    ++frame;
    w.draw_rect(frame * 10, 0, 50, 50, colour::grey);
    w.draw_text(label("a" + std::to_string(frame)));
    w.draw_sprite(w.sprite_id("square"), 0, frame, 0);
    w.draw_bar(bar(0.25 * frame));
    if (frame == 1) w.draw_rect(7, 0, 50, 50, colour::grey, 0.5, true);
    w.draw_text(label("b" + std::to_string(frame)));
  });
  World& w = t.start();
  w.create("painter", 0, 0);

  t.run(1);
  EXPECT_EQ(described(w.draw_list()), (std::vector<std::string>{"rect 10", "text a1", "sprite 1",
                                                                "bar 25", "rect 7", "text b1"}));

  t.run(1);
  const DrawList& list = w.draw_list();
  EXPECT_EQ(described(list),
            (std::vector<std::string>{"rect 20", "text a2", "sprite 2", "bar 50", "text b2"}));
  EXPECT_EQ(list.rects.size(), 1u);
  EXPECT_EQ(list.texts.size(), 2u);
  EXPECT_EQ(list.bars.size(), 1u);
}

}  // namespace
}  // namespace updraft::rt
