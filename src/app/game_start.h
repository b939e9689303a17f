// How a game starts, worked out once for every host (the headless run, the window, the page):
// the command line, and for what it leaves unsaid, the notes of the recording it replays. A
// replay reaches the recorded state hash only if it starts as the recorded game did, on any host.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/cli.h"
#include "app/game.h"
#include "app/input_script.h"
#include "runtime/platform.h"

namespace updraft {

struct GameStart {
  GameOptions game;    // the assets, the seed, the first scene or level
  std::string scene;   // the first scene asked for, by the options or the notes; empty: the menu
  std::string locale;  // empty: the device's own language
  std::vector<std::pair<std::string, double>> sets;  // globals set before the start and after
  // The save file as the recorded game read it; empty: the data folder's own save.
  std::vector<InputScript::SavedValue> save;
  std::optional<uint64_t> frames;  // logic frames to run; none: until the game ends
};

// What the command line says wins over the notes: a note counts only for what it leaves out.
GameStart game_start(const CliOptions& options, const InputScript::Replay& notes);

// A save file in memory holding `save` (none when it is empty): a replay starts from the recorded
// save without touching the player's own.
std::unique_ptr<rt::IniStore> save_in_memory(const std::vector<InputScript::SavedValue>& save);

// Opens the first scene. The globals are set before it opens, so that its creation handlers see
// them, and again after, since the menu's creation loads the save file over them.
void start_game(Game& game, const std::vector<std::pair<std::string, double>>& sets);

// The notes that start a recording of a game that started so, on a device in `locale`, with the
// save file as the game has just read it.
InputScript::Replay recording_notes(const GameStart& start, const std::string& locale,
                                    const GameState& state);

}  // namespace updraft
