// The browser host: the 480 x 800 screen letterboxed on a canvas that fills the page, sharp at
// the device's pixel ratio; the first finger (or the mouse) as the finger; sound through Web
// Audio, which the page unlocks on the first touch; the save file in IndexedDB; the advert and
// analytics stand-ins behind the page's service hook.
//
// iterate() is one animation frame of the page: events, 0 to kMaxCatchUp logic frames at
// exactly 60 per second whatever the screen's rate (host::FrameStepper, as in the window), then
// drawing. While the page is hidden or
// out of focus no logic frames run and the sound pauses.
//
// The first visit downloads only the atlases of the first screen. The others come once its
// first frame is up (or at once, should the first screen need them), and until a screen's
// atlases have arrived the host holds the game there rather than draw it without them; each time
// a screen starts to wait it asks the page again, which shows that it is loading. Then,
// as on the desktop, the atlases of the screens to come are decoded ahead and the rest freed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/cli.h"
#include "app/game.h"
#include "app/game_start.h"
#include "app/input_script.h"
#include "host/frame_stepper.h"
#include "runtime/analytics_log.h"
#include "runtime/headless/recorders.h"
#include "runtime/platform.h"
#include "runtime/sdl/letterbox.h"
#include "runtime/sdl/renderer.h"
#include "runtime/sdl/sdl_audio.h"
#include "runtime/sdl/sdl_device.h"
#include "runtime/sdl/sdl_handles.h"
#include "web/web_services.h"

union SDL_Event;

namespace updraft::web {

class WebHost {
 public:
  // Starts the game on the page's canvas; throws std::runtime_error when it cannot.
  explicit WebHost(const CliOptions& options);
  ~WebHost();
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;

  void iterate();
  // The back gesture of the phone or the browser: the game's back key, pressed and let go.
  void back();
  // The game has ended (back on the menu): nothing runs or draws again.
  bool ended() const { return game_->ended(); }
  // Whether the menu shows: the point at which the page may offer to reload.
  bool on_menu() const;
  // The page has written the atlases that were left out of the first download.
  void atlases_arrived();
  // The running game's report, as the headless command line prints it.
  std::string report() const;
  // Writes the save now, as the play-time clock does once a second: the page asks when it is
  // hidden, since a phone may discard a hidden page before the next second comes.
  void save_now();
  // The language index the game shows its texts in (1 to 22), for the page's own texts.
  int language() const;

  // A tab that does not own the save holds its game: it neither plays nor sounds.
  void hold(bool held) { held_ = held; }
  bool paused() const { return hidden_ || !focused_ || held_; }

 private:
  void handle(const SDL_Event& e);
  bool scene_ready();

  CliOptions options_;
  InputScript script_;  // --input, played alongside the real finger
  GameStart start_;     // the command line over the notes of a recording it replays
  rt::JsonLineLog log_;
  rt::CallLog analytics_calls_, ads_calls_;
  sdl::SdlDevice device_;
  std::unique_ptr<sdl::SdlAudio> audio_;
  std::unique_ptr<rt::IniStore> ini_;  // IndexedDB's save, or a replay's in memory
  WebUrlOpener urls_;
  WebAds ads_;
  WebAnalytics analytics_;
  std::unique_ptr<Game> game_;
  sdl::WindowPtr window_;
  sdl::RendererPtr sdl_renderer_;
  std::unique_ptr<sdl::Renderer> renderer_;
  std::unique_ptr<host::FrameStepper> stepper_;
  sdl::Letterbox box_;
  int out_w_ = 0, out_h_ = 0;
  bool hidden_ = false, focused_ = true, held_ = false;
  bool later_arrived_ = false;
  bool waiting_ = false;  // a screen is held for atlases the page was asked for
  bool ended_told_ = false;
};

}  // namespace updraft::web
