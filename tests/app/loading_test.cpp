// What the command line refuses to load, and how it says so: every refusal names the file, the
// line and the reason, and no run starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/cli.h"
#include "app/input_script.h"
#include "runtime/load_error.h"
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
  };
  TempDir dir;
  for (const auto& c : cases) {
    const std::string file = dir.file(std::string(c.name) + ".scene");
    dir.write(std::string(c.name) + ".scene", c.layout);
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
    if (ok && c.ok) {
      EXPECT_EQ(o.frames, c.frames) << c.args.back();
      EXPECT_EQ(o.seed, c.seed) << c.args.back();
    } else if (!ok) {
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
  const InputScript s = InputScript::parse("9007199254740992 tap 10 10\n");
  EXPECT_EQ(s.last_frame(), 9007199254740993u);  // the release of the tap, one frame on
}

}  // namespace
}  // namespace updraft
