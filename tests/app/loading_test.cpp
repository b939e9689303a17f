// What the command line refuses to load, and how it says so: every refusal names the file, the
// line and the reason, and no run starts.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/cli.h"
#include "app/input_script.h"
#include "i18n/labels.h"
#include "runtime/kind.h"
#include "runtime/load_error.h"
#include "runtime/path.h"
#include "runtime/scene.h"
#include "runtime/sprite.h"
#include "state/config.h"
#include "state/temp_dir.h"
#include "support/run_cli.h"

namespace updraft {
namespace {

using testing::run_cli;
using testing::TempDir;

constexpr const char* kLevelStart = "width 2000\nheight 480\nplace obj_nivel 0 0\n";

TEST(Loading, RefusedLevelLayoutsNameFileLineAndReason) {
  struct Case {
    const char* name;
    std::string layout;
    std::string error;  // after "updraft: FILE:"
  } cases[] = {
      {"empty", "", "0: empty layout: no size, background or entity"},
      {"no_controller", "width 2000\nplace obj_monedas 500 240\n",
       "0: no obj_nivel: a level has exactly one"},
      {"two_controllers", std::string(kLevelStart) + "place obj_nivel 0 0\n",
       "4: a second obj_nivel (the first is on line 3): a level has exactly one"},
      {"craft_placed", std::string(kLevelStart) + "place obj_jugador 400 240\n",
       "4: obj_jugador is not placed: obj_nivel creates the craft"},
      {"screen_sized", "width 480\nplace obj_nivel 0 0\n", "0: a level must be wider than 480 px"},
      {"far_coordinate", std::string(kLevelStart) + "place obj_monedas 1e300 240\n",
       "4: x '1e300' is beyond +-1e6"},
      {"far_rock", std::string(kLevelStart) + "place obj_roca 1e87 0\nplace obj_monedas 0 0\n",
       "4: x '1e87' is beyond +-1e6"},
      {"huge_scale", std::string(kLevelStart) + "place obj_roca 900 240 scale=1e200\n",
       "4: scale '1e200' must be within +-16 and not 0"},
      {"huge_crate", std::string(kLevelStart) + "place obj_caja_powerups 0 0 scale=1240\n",
       "4: scale '1240' must be within +-16 and not 0"},
      {"misspelt_landscape", std::string(kLevelStart) + "background 0 bg_farn_0 0 0\n",
       "4: unknown background image 'bg_farn_0'"},
      {"landscape_outside", std::string(kLevelStart) + "background 1 ../../etc/passwd\n",
       "4: unknown background image '../../etc/passwd'"},
  };
  TempDir dir;
  for (const auto& c : cases) {
    const std::string file = dir.file(std::string(c.name) + ".scene");
    dir.write(std::string(c.name) + ".scene", c.layout);
    // Standard error is merged into the output and the whole text is compared, so anything printed
    // besides the refusal fails the case. The frame limit ends the run if a bad layout does load.
    const std::string out = run_cli("--level " + file + " --frames 10 2>&1");
    EXPECT_EQ(out, "updraft: " + file + ":" + c.error + "\n") << c.name;
  }
}

TEST(Loading, AFolderIsNotALevelOrAnInputScript) {
  TempDir dir;
  EXPECT_EQ(run_cli("--level " + dir.path() + " --frames 10 2>&1"),
            "updraft: " + dir.path() + ":0: is a directory, not a file\n");
  EXPECT_EQ(run_cli("--input " + dir.path() + " --frames 10 2>&1"),
            "updraft: " + dir.path() + ":0: is a directory, not a file\n");
}

// Every reader of a data file, by the file it reads.
const struct Reader {
  // Also used with a prefix, as in zero_game.cfg and pipe_game.cfg, so the files of different
  // readers do not collide in the one folder.
  const char* file;
  std::function<void(const std::string&)> read;
} kReaders[] = {
    {"game.cfg", [](const std::string& p) { load_config(p); }},
    {"labels.tsv", [](const std::string& p) { LabelTable::load(p); }},
    {"sprites.txt", [](const std::string& p) { rt::SpriteRegistry().load_manifest(p); }},
    {"boss.path", [](const std::string& p) { rt::PathRegistry().load_file("boss", p); }},
    {"flight.input", [](const std::string& p) { InputScript::load(p); }},
    {"room.scene",
     [](const std::string& p) {
       // The scene reader needs registries around it. An error from add_file or from get leaves
       // the lambda alike, so the test does not depend on which of them opens the file.
       rt::SceneRegistry scenes;
       scenes.add_file("room", p);
       rt::KindRegistry kinds;
       kinds.finalize(rt::SpriteRegistry());
       scenes.get("room", kinds, rt::SpriteRegistry());
     }},
};

// Linked to a device that never ends, or made a pipe with no writer, a data file would read
// until memory runs out or wait for good: each is refused on opening.
TEST(Loading, EveryReaderRefusesADeviceAndAPipe) {
  TempDir dir;
  for (const Reader& r : kReaders) {
    const std::string zero = dir.file(std::string("zero_") + r.file);
    const std::string pipe = dir.file(std::string("pipe_") + r.file);
    // The name in the folder is a link, so the refusal has to come from what the link leads to and
    // not from the link itself.
    std::filesystem::create_symlink("/dev/zero", zero);
    // Opening a pipe to read normally waits for a writer, and none ever comes here. A reader that
    // opened it that way before checking its type would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& path : {zero, pipe}) {
      try {
        r.read(path);
        // This failure does not end the test, so the remaining paths and readers are still tried.
        ADD_FAILURE() << "read " << path;
      } catch (const rt::LoadError& e) {
        EXPECT_EQ(std::string(e.what()), path + ":0: is not a regular file");
      }
    }
  }
  EXPECT_EQ(run_cli("--level " + dir.file("zero_room.scene") + " --frames 10 2>&1"),
            "updraft: " + dir.file("zero_room.scene") + ":0: is not a regular file\n");
}

// Some editors start a UTF-8 file with a byte order mark; every reader reads past it.
TEST(Loading, EveryReaderTakesAByteOrderMark) {
  // These three bytes are U+FEFF in UTF-8. They sit directly before the first word of each file,
  // so a reader that kept them would spoil that word.
  const std::string bom = "\xEF\xBB\xBF";
  TempDir dir;
  std::string config = bom;
  for (const char* key :
       {"analytics_tracking_android", "ad_interstitial_ios", "ad_interstitial_android",
        "ad_banner_ios", "ad_banner_android", "store_rate_ios", "store_rate_android",
        "store_more_games_ios", "store_more_games_android"}) {
    config += std::string(key) + " = x\n";
  }
  dir.write("game.cfg", config);
  // This key is the one on the first line, right behind the mark, so it is the one that would be
  // lost.
  EXPECT_EQ(load_config(dir.file("game.cfg")).analytics_tracking_android, "x");
  dir.write("boss.path", bom + "closed 1\npoint 0 0\npoint 10 0\n");
  rt::PathRegistry paths;
  EXPECT_TRUE(paths.path(paths.load_file("boss", dir.file("boss.path"))).closed);
  dir.write("sprites.txt", bom + "spr_a 1 8 8 0 0 0 0 8 8 box atlas.png 0 0\n");
  rt::SpriteRegistry sprites;
  sprites.load_manifest(dir.file("sprites.txt"));
  EXPECT_NE(sprites.find("spr_a"), rt::kNoSprite);
  dir.write("flight.input", bom + "3 tap 10 10\n");
  // The tap presses on frame 3 and releases on frame 4, which makes 4 the last frame.
  EXPECT_EQ(InputScript::load(dir.file("flight.input")).last_frame(), 4u);
  dir.write("room.scene", bom + kLevelStart);
  // The order of the redirections matters: standard error goes to the captured output first, and
  // only then is standard output thrown away. An empty result therefore means that no error was
  // printed.
  EXPECT_EQ(run_cli("--level " + dir.file("room.scene") + " --frames 1 2>&1 >/dev/null"), "");
}

// 18446744073709551615 is 2^64 - 1, the largest seed, and one more is refused. 9007199254740993 is
// 2^53 + 1, which a double cannot hold: read through one it would become 9007199254740992, so the
// exact match shows that no digit is lost. Forms such as 1e3, +5 and 9007199254740992.0 are
// accepted because their values are whole.
TEST(Loading, CountsAndSeedsAreCheckedBeforeTheyBecomeIntegers) {
  struct Case {
    std::vector<const char*> args;
    bool ok;
    uint64_t frames, seed;
  } cases[] = {
      {{"--frames", "1e20"}, false, 0, 0},
      {{"--frames", "-1"}, false, 0, 0},
      {{"--frames", "2.5"}, false, 0, 0},
      {{"--frames", "nan"}, false, 0, 0},
      {{"--seed", "18446744073709551616"}, false, 0, 0},
      {{"--seed", "1e300"}, false, 0, 0},
      {{"--frames", "1e3", "--seed", "18446744073709551615"}, true, 1000, UINT64_MAX},
      {{"--frames", "0", "--seed", "9007199254740993"}, true, 0, 9007199254740993u},
      {{"--frames", "+5", "--seed", "9007199254740992.0"}, true, 5, 9007199254740992u},
  };
  for (const auto& c : cases) {
    std::vector<const char*> argv = {"updraft"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    CliOptions o;
    std::string error;
    const bool ok = parse_cli(static_cast<int>(argv.size()), argv.data(), o, error);
    EXPECT_EQ(ok, c.ok) << c.args.back() << ": " << error;
    // Values are compared only when the case was meant to parse. One accepted by mistake has
    // already failed the check above and has no expected values.
    if (ok && c.ok) {
      EXPECT_EQ(o.frames, c.frames) << c.args.back();
      EXPECT_EQ(o.seed, c.seed) << c.args.back();
    } else if (!ok) {
      // The message is built from the first two words, so a refused case must hold its option and
      // bad value there.
      EXPECT_EQ(error, std::string(c.args[0]) + " needs a whole number from 0 to " +
                           "18446744073709551615, not '" + c.args[1] + "'");
    }
  }
}

TEST(Loading, InputScriptFramesAreCheckedBeforeTheyBecomeIntegers) {
  for (const char* frame : {"1e30", "-1e30", "0", "1.5", "18446744073709551616"}) {
    try {
      InputScript::parse(std::string("# a script\n") + frame + " tap 10 10\n", "s.input");
      ADD_FAILURE() << "loaded frame " << frame;
    } catch (const rt::LoadError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("s.input:2: frame '") + frame +
                                           "' must be a whole number from 1 to 2^53");
    }
  }
  // The highest frame allowed is 2^53 itself. The tap's release falls on 2^53 + 1, which comes out
  // exact only if the next frame is worked out in integers.
  const InputScript s = InputScript::parse("9007199254740992 tap 10 10\n");
  EXPECT_EQ(s.last_frame(), 9007199254740993u);  // the release of the tap, one frame on
}

}  // namespace
}  // namespace updraft
