// The desktop host: a resizable window showing the 480 x 800 screen letterboxed, the mouse or a
// real touch as the finger, the keyboard's game keys, sound, the save file in the user's data
// folder, and the advert and analytics stand-ins.
//
// iterate() is one display frame: poll events, run 0 to kMaxCatchUp logic frames at exactly 60
// per second (host::FrameStepper, as on the page), draw and present, unless nothing happened
// that could change the picture on show (ShownPicture); the desktop main loops on it. While the
// window is minimised or out of focus the game pauses: no logic frames run (so the play-time
// clock stops) and every sound channel is paused; the game is saved as it pauses, as well as by
// the clock every second.
//
// F11 and Alt+Enter switch between fullscreen (the desktop's own mode, never a mode change) and
// the window; the choice is saved at once, as the `fullscreen` setting, and the next window
// opens the same way. --fullscreen opens it fullscreen and is saved like a switch.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "app/cli.h"
#include "app/game.h"
#include "app/game_start.h"
#include "app/input_script.h"
#include "desktop/host_keys.h"
#include "host/frame_stepper.h"
#include "runtime/analytics_log.h"
#include "runtime/folder_lock.h"
#include "runtime/platform.h"
#include "runtime/sdl/advert_stand_in.h"
#include "runtime/sdl/shown_picture.h"
#include "runtime/sdl/letterbox.h"
#include "runtime/sdl/renderer.h"
#include "runtime/sdl/sdl_audio.h"
#include "runtime/sdl/sdl_device.h"
#include "runtime/sdl/sdl_handles.h"
#include "runtime/sdl/url_filter.h"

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
  // Whether the window is fullscreen now, as SDL says.
  bool fullscreen() const;
  bool vsync() const { return vsync_; }
  uint64_t logic_frames() const { return stepper_->logic_frames(); }
  uint64_t presented_frames() const { return stepper_->drawn_frames(); }
  // Whether the last display frame was presented: one that opens a screen is not (see iterate).
  bool presented_now() const { return presented_now_; }
  // See host::FrameStepper::catch_up_at_most.
  void catch_up_at_most(int frames) { stepper_->catch_up_at_most(frames); }
  // When the window and its renderer were ready, for the start-up report.
  std::chrono::steady_clock::time_point renderer_ready() const { return renderer_ready_; }

 private:
  void handle(const SDL_Event& e);
  // Switches the window to fullscreen or back; a switch SDL refuses is logged and not saved.
  void set_fullscreen(bool on);
  // Keeps the window's mode as the player's setting, saving it when it changed.
  void remember_fullscreen(bool on);

  CliOptions options_;
  WindowPtr window_;
  RendererPtr sdl_renderer_;
  bool vsync_ = false;
  std::string data_dir_;
  std::unique_ptr<rt::FolderLock> folder_;  // before anything in the folder is read or written
  rt::JsonLineLog log_;
  InputScript script_;  // --input: scripted touches and keys, played alongside the real ones
  GameStart start_;     // the command line over the notes of a recording it replays
  SdlDevice device_;
  std::unique_ptr<SdlAudio> audio_;
  std::unique_ptr<rt::IniStore> ini_;  // the data folder's save, or a replay's in memory
  SdlUrlOpener urls_;
  AdvertStandIn ads_;
  rt::LoggedAnalytics analytics_;
  std::unique_ptr<Game> game_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<host::FrameStepper> stepper_;  // with the --record recording
  HostKeys host_keys_;
  Letterbox box_;
  int out_w_ = 0, out_h_ = 0;
  std::chrono::steady_clock::time_point renderer_ready_;
  bool minimised_ = false, focused_ = true;
  bool quit_ = false;
  bool presented_now_ = false;
  ShownPicture shown_;
};

}  // namespace updraft::sdl
