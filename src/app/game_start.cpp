/*
 * Settles how a game starts from the command line and a recording's notes, then carries that out.
 * The resulting plan supplies the game's options, the save to begin from and the globals to set
 * around the opening of the first scene. The same plan is turned back into notes when a game is
 * recorded.
 */
#include "app/game_start.h"

#include "app/headless.h"
#include "runtime/ini_file.h"
#include "state/save.h"

namespace updraft {

GameStart game_start(const CliOptions& o, const InputScript::Replay& r) {
  GameStart start;
  if (!o.asset_dir.empty()) start.game.asset_dir = o.asset_dir;
  // With 7 in the notes, the seed is 7 unless one was given on the command line; without either it
  // is the option's default of 1.
  start.game.seed = r.seed && !o.seed_given ? *r.seed : o.seed;
  start.game.level_file = o.level_file;
  // A recording of a --level game names no scene: it needs the same --level again.
  start.scene = !o.scene.empty() || !o.level_file.empty() ? o.scene : r.scene;
  if (!start.scene.empty()) start.game.first_scene = start.scene;
  start.locale = o.locale.empty() ? r.locale : o.locale;
  start.sets = o.sets.empty() ? r.sets : o.sets;
  // A data folder named on the command line holds the save to start from.
  if (o.data_dir.empty()) start.save = r.save;
  // The option's default of 600 is not used here: without a given or recorded count, the number of
  // frames stays unset.
  if (o.frames_given) {
    start.frames = o.frames;
  } else if (r.frames) {
    start.frames = r.frames;
  }
  return start;
}

std::unique_ptr<rt::IniStore> save_in_memory(const std::vector<InputScript::SavedValue>& save) {
  auto ini = std::make_unique<rt::MemoryIni>();
  if (save.empty()) return ini;
  ini->open(kSaveFileName);
  for (const auto& v : save) ini->write_real(v.section, v.key, v.value);
  ini->close();
  return ini;
}

void start_game(Game& game, const std::vector<std::pair<std::string, double>>& sets) {
  for (const auto& [name, value] : sets) set_global(game.state(), name, value);
  game.start();
  for (const auto& [name, value] : sets) set_global(game.state(), name, value);
}

InputScript::Replay recording_notes(const GameStart& start, const std::string& locale,
                                    const GameState& state) {
  InputScript::Replay notes;
  notes.seed = start.game.seed;
  notes.locale = locale;
  notes.scene = start.game.level_file.empty() ? start.scene : "";
  notes.sets = start.sets;
  // The values come from the live state, so the notes must be taken before play changes the saved
  // globals.
  for (const SavedGlobal& s : kSavedGlobals)
    notes.save.push_back({s.section, s.key, state.*s.member});
  return notes;
}

}  // namespace updraft
