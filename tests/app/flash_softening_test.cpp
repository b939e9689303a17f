// The reduce-flashing table: what it does to a frame's drawing, that it leaves play alone, and
// that a broken table stops the game with its file, line and reason.
#include "app/flash_softening.h"

#include <gtest/gtest.h>

#include <string>

#include "app/headless.h"
#include "runtime/load_error.h"
#include "state/temp_dir.h"

namespace updraft {
namespace {

// The tests run a small table of rules over a list of draw commands and compare what comes out
// with what went in. The fixture registers three sprites, and load writes the table's text to a
// temporary folder and reads it back against that registry, so a rule can name only those sprites.
// BrokenTable reuses the same sprites and loader for tables that must be refused. The last test
// leaves the fixture aside and flies the same level with the setting on and off to compare state
// hashes.
class Softening : public ::testing::Test {
 protected:
  void SetUp() override {
    // The number after the name is the frame count: body and other have frames 0 and 1, bolt only
    // frame 0. That is why "bolt hit" is refused while "body hit" loads.
    body = sprites.add({"body", 2, 8, 8, 4, 4, 0, 0, 8, 8, rt::ShapeKind::Box, "a.png", 0, 0});
    bolt = sprites.add({"bolt", 1, 8, 8, 4, 4, 0, 0, 8, 8, rt::ShapeKind::Box, "a.png", 16, 0});
    other = sprites.add({"other", 2, 8, 8, 4, 4, 0, 0, 8, 8, rt::ShapeKind::Box, "a.png", 24, 0});
  }
  FlashSoftening load(const std::string& text) {
    dir.write("flashes.txt", text);
    return FlashSoftening::load(dir.file("flashes.txt"), sprites);
  }
  void add(rt::SpriteId sprite, int frame, double alpha = 1) {
    list.add_sprite(rt::SpriteCmd::make(sprite, frame, 1, 2, 1, 1, 0, rt::colour::white, alpha));
  }

  updraft::testing::TempDir dir;
  rt::SpriteRegistry sprites;
  rt::SpriteId body{}, bolt{}, other{};
  rt::DrawList list;
};

TEST_F(Softening, HitFlashesBecomeAWashAndBrightEffectsFade) {
  FlashSoftening table = load("# comment\nbody hit\nbolt fade 0.25\n");
  add(body, 0);
  add(body, 1);  // hit
  add(bolt, 0, 0.8);
  add(other, 1);  // frame 1 of a sprite with no hit flash
  list.add_rect({0, 0, 4, 4, rt::colour::white, 1, false});
  table.apply(list);
  // Five commands went in and six come out, because the hit body is drawn twice. Everything after
  // it moves one place along: bolt is now at index 3, other at 4 and the rectangle at 5.
  ASSERT_EQ(list.cmds.size(), 6u);
  EXPECT_EQ(list.cmds[0].sprite.frame, 0);
  EXPECT_EQ(list.cmds[1].sprite.frame, 0);  // the hit body as it looks unhit...
  EXPECT_EQ(list.cmds[1].sprite.alpha, 1);
  EXPECT_EQ(list.cmds[2].sprite.frame, 1);  // ...under a faint wash of the flash
  EXPECT_FLOAT_EQ(list.cmds[2].sprite.alpha, kHitWash);
  EXPECT_EQ(list.cmds[2].sprite.x, list.cmds[1].sprite.x);
  // The fade multiplies the alpha the command already had: 0.8 * 0.25 = 0.2.
  EXPECT_FLOAT_EQ(list.cmds[3].sprite.alpha, 0.2f);
  EXPECT_EQ(list.cmds[4].sprite.frame, 1);
  EXPECT_EQ(list.cmds[4].sprite.alpha, 1);
  EXPECT_EQ(list.cmds[5].type, rt::DrawCmd::Type::Rect);
}

// The line counts from 1 within text, and reason needs to be only a part of the message.
struct BadTable {
  const char* name;
  const char* text;
  int line;
  const char* reason;
};

class BrokenTable : public Softening, public ::testing::WithParamInterface<BadTable> {};

TEST_P(BrokenTable, NamesTheLineAndTheReason) {
  try {
    load(GetParam().text);
    // FAIL records the failure and returns without throwing, so a table that loads by mistake
    // never reaches the catch below.
    FAIL() << "loaded";
  } catch (const rt::LoadError& e) {
    EXPECT_EQ(e.line(), GetParam().line);
    EXPECT_NE(std::string(e.what()).find(GetParam().reason), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenTable,
    ::testing::Values(BadTable{"unknown_sprite", "body hit\nnone hit\n", 2,
                               "unknown sprite 'none'"},
                      BadTable{"no_rule", "body\n", 1, "a sprite name and a rule"},
                      BadTable{"unknown_rule", "body glow\n", 1, "expected 'NAME hit'"},
                      BadTable{"hit_with_a_number", "body hit 2\n", 1, "expected 'NAME hit'"},
                      BadTable{"fade_not_a_number", "bolt fade x\n", 1, "from 0 to 1, not 'x'"},
                      BadTable{"fade_too_large", "bolt fade 1.5\n", 1, "from 0 to 1"},
                      BadTable{"hit_without_frame_1", "bolt hit\n", 1, "no frame 1"},
                      BadTable{"twice", "bolt fade 0.5\nbolt fade 0.4\n", 2, "a fade already"}),
    [](const auto& info) { return std::string(info.param.name); });

// Both runs share the level, the globals, the default seed and one press that the script never
// releases, so the setting is the only difference. It is set before the first frame, and the
// hashes are compared after 900.
TEST(ReduceFlashingInPlay, LeavesTheFlightAndItsHashAlone) {
  const auto fly = [](double reduce) {
    HeadlessConfig config;
    config.game.first_scene = "room_nivel_005";
    config.sets = {{"nivel", 5}, {"avion", 1}, {"monedas", 0}};
    HeadlessSession s(config);
    s.state().reduce_flashing = reduce;
    const InputScript script = InputScript::parse("1 press 240 600\n");
    s.run(900, &script);
    return s.world().state_hash();
  };
  EXPECT_EQ(fly(1), fly(0));
}

}  // namespace
}  // namespace updraft
