// A run of the game without a window: the recording platform, the save file in a folder (or in
// memory), a scripted finger, and the JSON report of what happened. Tests, tools and benchmarks
// drive the game through it, as the command line's --headless mode does.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/game.h"
#include "app/input_script.h"
#include "runtime/analytics_log.h"
#include "runtime/folder_lock.h"
#include "runtime/headless/recorders.h"

namespace updraft {

struct HeadlessConfig {
  GameOptions game;
  // Where data.ini and analytics.log live, owned by the session (see save_folder.h); empty keeps
  // them in memory.
  std::string data_dir;
  std::string locale = "en";
  std::vector<std::pair<std::string, double>> sets;  // game-state globals to set at start
  std::vector<InputScript::SavedValue> start_save;   // data.ini's values at start, in memory
  // Keeps the state hash after each frame, for comparing two hosts frame by frame.
  bool hash_every_frame = false;
};

class HeadlessSession {
 public:
  // Throws SaveInUse when another game owns the data folder.
  explicit HeadlessSession(HeadlessConfig config);
  ~HeadlessSession();

  // Runs frames until `frames` have run in all (paused ones included) or the game ends, feeding
  // the script's events.
  void run(uint64_t frames, const InputScript* script = nullptr);
  // Runs one frame with this input (the finger carried over from the last frame is replaced).
  void step(const rt::Input& input);

  Game& game() { return *game_; }
  rt::World& world() { return game_->world(); }
  GameState& state() { return game_->state(); }
  rt::Input& input() { return input_; }
  rt::HeadlessDevice& device() { return device_; }
  rt::IniStore& ini() { return *ini_; }

  rt::CallLog analytics_log, ads_log, audio_log;
  void write_report(std::ostream& out) const;

 private:
  HeadlessConfig config_;
  std::unique_ptr<rt::FolderLock> folder_;  // first made, last gone: the last save is still ours
  rt::HeadlessDevice device_;
  std::unique_ptr<rt::HeadlessAudio> audio_;
  std::unique_ptr<rt::RecordingAds> ads_;
  std::unique_ptr<rt::RecordingAnalytics> analytics_;
  std::unique_ptr<rt::JsonLineLog> analytics_file_;
  std::unique_ptr<rt::LoggedAnalytics> logged_analytics_;  // to the file, then the recording
  std::unique_ptr<rt::RecordingUrlOpener> urls_;
  std::unique_ptr<rt::IniStore> ini_;
  std::unique_ptr<Game> game_;
  rt::Input input_;
  std::vector<uint64_t> frame_hashes_;  // after frame 1, 2... when the config asks
};

// The JSON report of a running game, as the headless command line prints it; the browser
// host's test hook returns the same. With frame hashes, "frame_hashes" lists them.
void write_game_report(std::ostream& out, const Game& game, const rt::CallLog& analytics_log,
                       const rt::CallLog& ads_log,
                       const std::vector<uint64_t>* frame_hashes = nullptr);

// Sets a game-state global by name; false when there is no such numeric global.
bool set_global(GameState& g, const std::string& name, double value);

}  // namespace updraft
