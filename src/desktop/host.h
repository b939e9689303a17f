// The desktop host: a resizable window showing the 480 x 800 screen letterboxed, the mouse or a
// real touch as the finger, the keyboard's game keys, sound, the save file in the user's data
// folder, and the advert and analytics stand-ins.
//
// iterate() is one display frame: poll events, run 0 to kMaxCatchUp logic frames at exactly 60
// per second, draw and present. The desktop main loops on it; a browser build can hand it to
// emscripten_set_main_loop. While the window is minimised or out of focus the game pauses: no
// logic frames run (so the play-time clock stops) and every sound channel is paused; the game is
// saved as it pauses, as well as by the clock every second.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "app/atlas_order.h"
#include "app/cli.h"
#include "app/game.h"
#include "app/input_recorder.h"
#include "app/input_script.h"
#include "runtime/analytics_log.h"
#include "runtime/folder_lock.h"
#include "runtime/ini_file.h"
#include "runtime/sdl/desktop_ads.h"
#include "runtime/sdl/fixed_step.h"
#include "runtime/sdl/input_collector.h"
#include "runtime/sdl/pause_edge.h"
#include "runtime/sdl/pointer_events.h"
#include "runtime/sdl/renderer.h"
#include "runtime/sdl/sdl_audio.h"
#include "runtime/sdl/sdl_device.h"
#include "runtime/sdl/url_filter.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace updraft::sdl {

// The folder of data.ini and analytics.log: --data-dir, else the user's data folder.
std::string data_folder(const CliOptions& options);

class DesktopHost {
 public:
  // Opens the window and starts the game; throws std::runtime_error when no window opens, and
  // SaveInUse, after telling the player in a message box, when another game owns the data folder.
  explicit DesktopHost(const CliOptions& options);
  ~DesktopHost();
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  // One display frame; false once the game has ended or the window was closed.
  bool iterate();
  // Ends the --record recording where the game stopped; throws std::runtime_error when it could
  // not be written whole (the file is then removed).
  void finish_recording();

  bool paused() const { return minimised_ || !focused_; }
  bool vsync() const { return vsync_; }
  uint64_t logic_frames() const { return logic_frames_; }
  uint64_t presented_frames() const { return presented_; }
  // Whether the last display frame was presented: one that opens a screen is not (see iterate).
  bool presented_now() const { return presented_now_; }
  // When the window and its renderer were ready, for the start-up report.
  std::chrono::steady_clock::time_point renderer_ready() const { return renderer_ready_; }

 private:
  void start_recording(uint64_t seed);
  void handle(const SDL_Event& e);
  void draw_overlays();
  void hold_atlases();
  rt::Input next_input();

  CliOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_renderer_ = nullptr;
  bool vsync_ = false;
  std::string data_dir_;
  std::unique_ptr<rt::FolderLock> folder_;  // before anything in the folder is read or written
  rt::JsonLineLog log_;
  SdlDevice device_;
  std::unique_ptr<SdlAudio> audio_;
  rt::IniFile ini_;
  SdlUrlOpener urls_;
  DesktopAds ads_;
  rt::LoggedAnalytics analytics_;
  std::unique_ptr<Game> game_;
  std::unique_ptr<Renderer> renderer_;
  InputCollector input_;
  PointerEvents pointer_{input_};
  InputScript script_;  // --input: scripted touches and keys, played alongside the real ones
  rt::Input scripted_;
  rt::Input given_;                          // the input of the last logic frame
  std::unique_ptr<InputRecorder> recorder_;  // --record
  Letterbox box_;
  int out_w_ = 0, out_h_ = 0;
  LogicClock clock_;
  PauseEdge pause_;
  uint64_t logic_frames_ = 0, presented_ = 0;
  AtlasHold atlas_hold_;
  std::chrono::steady_clock::time_point renderer_ready_;
  bool minimised_ = false, focused_ = true;
  bool quit_ = false;
  bool presented_now_ = false;
};

}  // namespace updraft::sdl
