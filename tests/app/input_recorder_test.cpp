// A recording gives a replay the very input the game was given: every finger state and key, and
// the notes of how the game started.
#include "app/input_recorder.h"

#include <gtest/gtest.h>

#include <string>

#include "app/cli.h"
#include "app/headless.h"
#include "runtime/load_error.h"
#include "state/temp_dir.h"
#include "support/size_limit.h"

namespace updraft {
namespace {

rt::Input finger(bool pressed, bool held, bool released, double x, double y) {
  rt::Input in;
  in.pressed = pressed;
  in.held = held;
  in.released = released;
  in.screen_x = x;
  in.screen_y = y;
  return in;
}

// What a replay gives the frame after `last`, from the events recorded for `given`.
rt::Input replayed(const rt::Input& last, const rt::Input& given) {
  std::string text;
  for (const std::string& e : input_events(last, given)) text += "5 " + e + "\n";
  rt::Input in = last;
  in.next_frame();
  InputScript::parse(text).apply(5, in);
  return in;
}

void expect_same(const rt::Input& a, const rt::Input& b, const std::string& what) {
  EXPECT_EQ(a.pressed, b.pressed) << what;
  EXPECT_EQ(a.held, b.held) << what;
  EXPECT_EQ(a.released, b.released) << what;
  EXPECT_EQ(a.screen_x, b.screen_x) << what;
  EXPECT_EQ(a.screen_y, b.screen_y) << what;
  EXPECT_EQ(a.keys_pressed, b.keys_pressed) << what;
  EXPECT_EQ(a.keys_released, b.keys_released) << what;
  EXPECT_EQ(a.keys_held, b.keys_held) << what;
  EXPECT_EQ(a.stick_x, b.stick_x) << what;
  EXPECT_EQ(a.stick_y, b.stick_y) << what;
}

// Every finger state after every other, moved or not, with keys: the game, given each one with
// its edges made whole, is given the same again by the replay.
TEST(InputRecorder, EveryInputReplaysExactly) {
  for (int before = 0; before < 2; ++before) {
    for (int flags = 0; flags < 8; ++flags) {
      for (bool moved : {false, true}) {
        rt::Input last = finger(false, before, false, 10, 20);
        rt::Input next = finger(flags & 1, flags & 2, flags & 4, moved ? 0.1 + 0.2 : 10,
                                moved ? 799.99999999999 : 20);
        next.keys_pressed = rt::Input::bit(rt::Key::Space) | rt::Input::bit(rt::Key::F4);
        next.keys_released = rt::Input::bit(rt::Key::Up);
        const rt::Input given = with_edges(last, next);
        expect_same(replayed(last, given), given,
                    "held before " + std::to_string(before) + ", flags " + std::to_string(flags) +
                        (moved ? ", moved" : ""));
      }
    }
  }
}

// Every key state after every other (held before or not; pressed, released, held now in any mix)
// and a stick moved or left: the replay gives each again once its edges are made whole, and the
// held keys as the edges leave them.
TEST(InputRecorder, EveryKeyStateAndStickReplaysExactly) {
  const uint64_t fire = rt::Input::bit(rt::Key::X);
  for (int before = 0; before < 2; ++before) {
    for (int flags = 0; flags < 8; ++flags) {
      for (bool moved : {false, true}) {
        rt::Input last;
        last.keys_held = before ? fire : 0;
        last.stick_x = -3;
        rt::Input next = last;
        next.keys_pressed = flags & 1 ? fire : 0;
        next.keys_released = flags & 2 ? fire : 0;
        next.keys_held = flags & 4 ? fire : 0;
        if (moved) next.stick_y = -rt::kStickSteps;
        const rt::Input given = with_edges(last, next);
        const std::string what = "held before " + std::to_string(before) + ", flags " +
                                 std::to_string(flags) + (moved ? ", stick moved" : "");
        EXPECT_EQ(given.key_held(rt::Key::X), (flags & 4) != 0) << what;
        expect_same(replayed(last, given), given, what);
      }
    }
  }
}

// A key held across frames stays held with no event until its keyup, however the frames pass.
TEST(InputScript, KeysAreHeldFromKeydownToKeyupAndTheStickStays) {
  const InputScript s = InputScript::parse("1 keydown w\n1 stick 16 -4\n3 keyup w\n3 key x\n");
  rt::Input in;
  std::string seen;
  for (uint64_t f = 1; f <= 5; ++f) {
    in.next_frame();
    s.apply(f, in);
    seen += std::to_string(in.key_held(rt::Key::W)) + std::to_string(in.key_held(rt::Key::X)) +
            std::to_string(in.stick_x) + "," + std::to_string(in.stick_y) + " ";
  }
  EXPECT_EQ(seen, "1016,-4 1016,-4 0116,-4 0016,-4 0016,-4 ");
}

TEST(InputScript, BadSticksAreLoadErrorsWithTheirLine) {
  struct Case {
    const char* line;
    const char* reason;
  } cases[] = {
      {"4 stick 17 0", "stick step '17' must be a whole number from -16 to 16"},
      {"4 stick 0 -16.5", "stick step '-16.5' must"},
      {"4 stick 0 up", "stick step 'up' must"},
      {"4 stick 3", "'stick' needs SX and SY"},
      {"4 keydown pad_z", "unknown key in 'keydown'"},
  };
  for (const Case& c : cases) {
    try {
      InputScript::parse(std::string("1 key pad_a\n") + c.line + "\n", "s.input");
      ADD_FAILURE() << c.line;
    } catch (const rt::LoadError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("s.input:2: ") + c.reason),
                std::string::npos)
          << e.what();
    }
  }
}

// An input that a script can give already has its edges: nothing is added to it.
TEST(InputRecorder, AnInputWithItsEdgesIsKeptAsItIs) {
  const char* scripts[] = {"",
                           "1 press 5 5",
                           "1 release",
                           "1 press 5 5\n1 release",
                           "1 release\n1 press 5 5",
                           "1 press 5 5\n1 release\n1 press 6 6",
                           "1 release\n1 press 5 5\n1 release",
                           "1 move 7 8",
                           "1 keydown x",
                           "1 keyup x",
                           "1 keydown x\n1 keyup x",
                           "1 keyup x\n1 keydown x",
                           "1 keydown x\n1 keyup x\n1 keydown x",
                           "1 stick -16 16"};
  for (int before = 0; before < 2; ++before) {
    for (const char* script : scripts) {
      rt::Input last = finger(false, before, false, 1, 1);
      last.keys_held = before ? rt::Input::bit(rt::Key::X) : 0;
      rt::Input in = last;
      InputScript::parse(script).apply(1, in);
      expect_same(with_edges(last, in), in, script);
    }
  }
}

TEST(InputRecorder, NotesHowTheGameStartedAndWhereItStopped) {
  testing::TempDir dir;
  InputScript::Replay start;
  start.seed = 18446744073709551615ull;
  start.locale = "fr";
  start.scene = "room_seleccion_avion";
  start.sets = {{"monedas", 3000}, {"nivel", 0.1}};
  start.save = {{"SEC1", "global.monedas", 250}, {"SEC3", "global.language", 0}};
  {
    InputRecorder rec(dir.file("r.input"), start);
    rec.record(1, finger(true, true, false, 3, 4));
    rec.record(2, finger(false, true, false, 3, 4));
    rec.finish(0xabc);
  }
  const InputScript s = InputScript::load(dir.file("r.input"));
  const InputScript::Replay& r = s.replay();
  EXPECT_EQ(r.seed, start.seed);
  EXPECT_EQ(r.frames, 2u);
  EXPECT_EQ(r.hash, "0000000000000abc");
  EXPECT_EQ(r.locale, "fr");
  EXPECT_EQ(r.scene, "room_seleccion_avion");
  EXPECT_EQ(r.sets, start.sets);
  ASSERT_EQ(r.save.size(), 2u);
  EXPECT_EQ(r.save[1].section, "SEC3");
  EXPECT_EQ(r.save[1].key, "global.language");
  EXPECT_EQ(r.save[1].value, 0);
  EXPECT_EQ(s.last_frame(), 1u);
}

TEST(InputScriptReplay, BadNotesAreLoadErrorsWithTheirLine) {
  struct Case {
    const char* text;
    const char* reason;
  } cases[] = {
      {"# replay seed -1", "whole number"},
      {"# replay seed 18446744073709551616", "whole number"},
      {"# replay frames 1.5", "whole number"},
      {"# replay seed", "expected"},
      {"# replay set monedas", "expected"},
      {"# replay set monedas lots", "number"},
      {"# replay save SEC1 global.monedas nan", "number"},
      // The command line refuses these too.
      {"# replay set bogus 5", "no game-state global named 'bogus'"},
      {"# replay locale e\x01s", "locale 'e\\x01s' must be 1 to 35 letters"},
      // A value of megabytes, or of binary bytes, is quoted cut and escaped.
      {"# replay seed 1\x1b[2J", "seed '1\\x1B[2J' must"},
      {"# replay set monedas \x7f", "set value '\\x7F' must"},
  };
  for (const Case& c : cases) {
    try {
      InputScript::parse(std::string("1 tap 5 5\n") + c.text + "\n", "r.input");
      ADD_FAILURE() << c.text;
    } catch (const rt::LoadError& e) {
      EXPECT_NE(std::string(e.what()).find("r.input:2"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
  const std::string huge(10'000'000, '7');
  for (const std::string& note : {"seed " + huge + "x", "set monedas " + huge + "x",
                                  "save SEC1 global.monedas " + huge + "x"}) {
    try {
      InputScript::parse("# replay " + note + "\n", "r.input");
      ADD_FAILURE() << note.substr(0, 20);
    } catch (const rt::LoadError& e) {
      EXPECT_LT(std::string(e.what()).size(), 200u) << note.substr(0, 20);
      EXPECT_NE(std::string(e.what()).find("(10000001 bytes)"), std::string::npos) << e.what();
    }
  }
  // Other comments are only comments.
  const InputScript s = InputScript::parse("# replayed by hand\n#replay of level 3\n1 tap 5 5\n");
  EXPECT_FALSE(s.replay().seed);
  EXPECT_EQ(s.last_frame(), 2u);
}

// Notes of one save key after the first are not read, as in the save file itself; and a
// recording holds some twenty notes, so one of thousands is refused (at the first note too many)
// rather than taking minutes to load.
TEST(InputScriptReplay, TheFirstSaveNoteOfAKeyCountsAndNotesAreBounded) {
  const InputScript s = InputScript::parse(
      "# replay save SEC1 global.monedas 250\n"
      "# replay save SEC2 global.stage 3\n"
      "# replay save SEC1 global.monedas 9999\n");
  ASSERT_EQ(s.replay().save.size(), 2u);
  EXPECT_EQ(s.replay().save[0].value, 250);
  EXPECT_EQ(s.replay().save[1].key, "global.stage");

  auto notes = [](size_t n) {
    std::string text;
    for (size_t i = 0; i < n; ++i) text += "# replay save SEC" + std::to_string(i) + " k 1\n";
    return text;
  };
  EXPECT_EQ(InputScript::parse(notes(kMaxReplayNotes)).replay().save.size(), kMaxReplayNotes);
  try {
    InputScript::parse("1 tap 5 5\n" + notes(200'000), "r.input");
    ADD_FAILURE() << "200000 notes were read";
  } catch (const rt::LoadError& e) {
    EXPECT_EQ(e.line(), static_cast<int>(kMaxReplayNotes) + 2) << e.what();
  }
}

// The game a replay starts is the one the save notes say: the first value of a key.
TEST(InputScriptReplay, AReplayStartsFromTheFirstSavedValueOfAKey) {
  testing::TempDir dir;
  dir.write("r.input",
            "# replay save SEC1 global.monedas 250\n"
            "# replay save SEC1 global.monedas 9999\n");
  CliOptions o;
  o.input_file = dir.file("r.input");
  o.frames = 2;
  EXPECT_EQ(run_session(o, false)->state().monedas, 250);
}

// Whatever a game in the window starts with, its recording reads back with the same notes; a
// locale or scene that could not is refused before anything is written.
TEST(InputRecorder, WhatItWritesItsReaderReadsBack) {
  struct Case {
    const char* locale;
    const char* scene;
    bool ok;
  } cases[] = {
      {"pt_BR", "room_menu", true}, {"zh-Hant", "", true},       {"", "room_nivel_001", true},
      {"e s", "room_menu", false},  {"e#s", "room_menu", false}, {"en", "room menu", false},
      {"en", "room\nmenu", false},  {"en", "room#menu", false},
  };
  for (const Case& c : cases) {
    testing::TempDir dir;
    InputScript::Replay start;
    start.seed = 3;
    start.locale = c.locale;
    start.scene = c.scene;
    // The same global twice is noted once, with the value that counts: the last.
    start.sets = {{"monedas", 1}, {"nivel", 2}, {"monedas", 3}};
    start.save = {{"SEC1", "global.monedas", 250}};
    try {
      InputRecorder rec(dir.file("r.input"), start);
      rec.record(1, finger(true, true, false, 3, 4));
      rec.finish(0xabc);
    } catch (const std::runtime_error& e) {
      EXPECT_FALSE(c.ok) << c.locale << " " << c.scene << ": " << e.what();
      EXPECT_FALSE(dir.exists("r.input")) << c.locale << " " << c.scene;
      continue;
    }
    ASSERT_TRUE(c.ok) << c.locale << " " << c.scene;
    const InputScript::Replay back = InputScript::load(dir.file("r.input")).replay();
    EXPECT_EQ(back.locale, c.locale);
    EXPECT_EQ(back.scene, c.scene);
    EXPECT_EQ(back.seed, 3u);
    const std::vector<std::pair<std::string, double>> sets = {{"monedas", 3}, {"nivel", 2}};
    EXPECT_EQ(back.sets, sets);
  }
  // The file's name heads the recording in a comment, which a line break must not end.
  testing::TempDir dir;
  InputRecorder(dir.file("a\n1 tap 5 5.input"), {}).finish(1);
  EXPECT_EQ(InputScript::load(dir.file("a\n1 tap 5 5.input")).last_frame(), 0u);
}

// A recording that could not be written whole says so, and leaves no cut file.
TEST(InputRecorder, AWriteThatFailsIsAnErrorAndTheFileIsRemoved) {
  testing::TempDir dir;
  const std::string file = dir.file("r.input");
  const int code = testing::run_with_file_size_limit(512, [&] {
    InputScript::Replay start;
    start.seed = 1;
    InputRecorder rec(file, start);
    for (uint64_t f = 1; f <= 200; ++f) rec.record(f, finger(f % 2, f % 2, false, f, f));
    try {
      rec.finish(1);
    } catch (const std::runtime_error& e) {
      return std::string(e.what()) == "cannot write " + file + ": File too large" ? 0 : 2;
    }
    return 1;
  });
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(dir.exists("r.input"));
}

TEST(RecordOption, OnlyAGameInTheWindowIsRecorded) {
  struct Case {
    std::vector<const char*> args;
    bool ok;
  } cases[] = {
      {{"--record", "r.input"}, true},
      {{"--record", "r.input", "--headless"}, false},
      {{"--screenshot", "s.png", "--record", "r.input"}, false},
      {{"--record"}, false},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv = {"updraft"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    CliOptions o;
    std::string error;
    EXPECT_EQ(parse_cli(static_cast<int>(argv.size()), argv.data(), o, error), c.ok)
        << c.args.size() << " words: " << error;
    if (c.ok) {
      EXPECT_EQ(o.record_file, "r.input");
    }
  }
}

// The locale is noted in the recording as one word and read back by the same rule, so the
// command line refuses what the recording could not hold.
TEST(LocaleOption, TakesOnlyWhatARecordingReadsBack) {
  const std::string too_long(36, 'a');
  struct Case {
    const char* locale;
    bool ok;
  } cases[] = {{"en", true},      {"pt_BR", true},          {"zh-Hant", true}, {"e s", false},
               {"", false},       {"e#s", false},           {"e\ns", false},   {"ñ", false},
               {"en\x01", false}, {too_long.c_str(), false}};
  for (const Case& c : cases) {
    const char* argv[] = {"updraft", "--locale", c.locale};
    CliOptions o;
    std::string error;
    EXPECT_EQ(parse_cli(3, argv, o, error), c.ok) << c.locale << ": " << error;
    if (!c.ok) {
      EXPECT_NE(error.find("--locale '"), std::string::npos) << error;
    }
  }
}

}  // namespace
}  // namespace updraft
