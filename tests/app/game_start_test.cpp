// Every host starts a game from the command line and a recording's notes through game_start: the
// options win, and a note fills in only what they leave out.
#include "app/game_start.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/cli.h"
#include "runtime/platform.h"
#include "state/save.h"

namespace updraft {
namespace {

CliOptions parsed(std::vector<const char*> args) {
  args.insert(args.begin(), "updraft");
  CliOptions o;
  std::string error;
  EXPECT_TRUE(parse_cli(static_cast<int>(args.size()), args.data(), o, error)) << error;
  return o;
}

InputScript::Replay recorded() {
  InputScript::Replay r;
  r.seed = 7;
  r.frames = 240;
  r.locale = "pt_BR";
  r.scene = "room_seleccion_nivel";
  r.sets = {{"musica", 0}};
  r.save = {{"SEC1", "global.monedas", 2400}};
  return r;
}

TEST(GameStart, TheNotesFillInWhatTheCommandLineLeavesOut) {
  const GameStart s = game_start(parsed({}), recorded());
  EXPECT_EQ(s.game.seed, 7u);
  EXPECT_EQ(s.frames, 240u);
  EXPECT_EQ(s.locale, "pt_BR");
  EXPECT_EQ(s.scene, "room_seleccion_nivel");
  EXPECT_EQ(s.game.first_scene, "room_seleccion_nivel");
  ASSERT_EQ(s.sets.size(), 1u);
  EXPECT_EQ(s.sets[0].first, "musica");
  ASSERT_EQ(s.save.size(), 1u);
  EXPECT_EQ(s.save[0].value, 2400);
}

TEST(GameStart, WhatTheCommandLineSaysWins) {
  const InputScript::Replay notes = recorded();
  struct Case {
    std::vector<const char*> args;
    void (*check)(const GameStart&);
  } cases[] = {
      {{"--seed", "1"}, [](const GameStart& s) { EXPECT_EQ(s.game.seed, 1u); }},
      {{"--frames", "600"}, [](const GameStart& s) { EXPECT_EQ(s.frames, 600u); }},
      {{"--locale", "de"}, [](const GameStart& s) { EXPECT_EQ(s.locale, "de"); }},
      {{"--scene", "room_menu"},
       [](const GameStart& s) { EXPECT_EQ(s.game.first_scene, "room_menu"); }},
      // A recording of a --level game names no scene; a --level replay opens its level.
      {{"--level", "x/room_nivel_002.scene"},
       [](const GameStart& s) {
         EXPECT_EQ(s.scene, "");
         EXPECT_EQ(s.game.level_file, "x/room_nivel_002.scene");
       }},
      {{"--set", "monedas=5"},
       [](const GameStart& s) {
         ASSERT_EQ(s.sets.size(), 1u);
         EXPECT_EQ(s.sets[0].first, "monedas");
       }},
      // The save in a folder named on the command line is the one to start from.
      {{"--data-dir", "somewhere"}, [](const GameStart& s) { EXPECT_TRUE(s.save.empty()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    c.check(game_start(parsed(c.args), notes));
  }
}

TEST(GameStart, AGameWithoutNotesRunsUntilItEndsUnlessToldOtherwise) {
  EXPECT_FALSE(game_start(parsed({}), {}).frames);
  EXPECT_EQ(game_start(parsed({"--frames", "0"}), {}).frames, 0u);
  EXPECT_EQ(game_start(parsed({}), {}).game.seed, 1u);
}

TEST(GameStart, TheRecordedSaveIsReadFromMemory) {
  const auto ini = save_in_memory(recorded().save);
  ini->open(kSaveFileName);
  EXPECT_EQ(ini->read_real("SEC1", "global.monedas", 0), 2400);
  ini->close();
}

}  // namespace
}  // namespace updraft
