#include "desktop/host.h"

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <future>
#include <stdexcept>

#include "app/atlas_order.h"
#include "app/game_start.h"
#include "app/headless.h"
#include "app/input_recorder.h"
#include "app/save_folder.h"
#include "host/game_renderer.h"
#include "runtime/ini_file.h"
#include "runtime/sdl/compose_tables.h"
#include "runtime/sdl/game_pads.h"
#include "runtime/sdl/rasteriser.h"
#include "runtime/sdl/window_icon.h"
#include "state/save.h"

namespace updraft::sdl {

namespace {

// The window's first size: 480 x 800, shrunk to fit a smaller display.
void initial_size(int* w, int* h) {
  *w = kScreenWidth;
  *h = kScreenHeight;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) return;
  const int room = usable.h - 60;  // the title bar and a margin
  if (room < kScreenHeight && room > 100) {
    *h = room;
    *w = room * kScreenWidth / kScreenHeight;
  }
}

// The folder for this game, or a message box and SaveInUse: a player who opened the game twice
// may not be looking at a terminal.
std::unique_ptr<rt::FolderLock> own_folder_or_say_so(const std::string& folder) {
  try {
    return own_save_folder(folder);
  } catch (const SaveInUse& e) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Updraft is already running",
                             (std::string("Updraft is already running with this save.\n\n") +
                              "Close the other window to play here.\n\n(" + e.what() + ")")
                                 .c_str(),
                             nullptr);
    throw;
  }
}

// Whether the player left the window fullscreen, read ahead of the game's own read of the save so
// that the window opens that way and never shows windowed first. Only 1 is fullscreen: a missing
// key, or any other value, is a window. A replay's save is the recording's, but how the window
// is shown stays the player's choice, so a replay reads the player's own file.
bool saved_fullscreen(rt::IniStore& ini) {
  GameState g;
  ini.open(kSaveFileName);
  for (const SavedGlobal& s : kSavedGlobals) {
    if (s.member == &GameState::fullscreen) g.fullscreen = ini.read_real(s.section, s.key, 0);
  }
  ini.close();
  return g.fullscreen == 1;
}

}  // namespace

std::string data_folder(const CliOptions& options) {
  if (!options.data_dir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(options.data_dir, ec);
    return options.data_dir;
  }
  std::string dir = ".";
  if (char* pref = SDL_GetPrefPath("Updraft", "updraft")) {
    dir = pref;
    SDL_free(pref);
    if (!dir.empty() && dir.back() == '/') dir.pop_back();
  }
  return dir;
}

DesktopHost::DesktopHost(const CliOptions& options)
    : options_(options),
      data_dir_(data_folder(options)),
      folder_(own_folder_or_say_so(data_dir_)),
      log_(data_dir_ + "/analytics.log"),
      script_(options.input_file.empty() ? InputScript() : InputScript::load(options.input_file)),
      start_(game_start(options, script_.replay())),
      device_(start_.locale),
      ini_(start_.save.empty() ? std::make_unique<rt::IniFile>(data_dir_)
                               : save_in_memory(start_.save)),
      ads_(&log_),
      analytics_(&log_) {
  prefer_one_rasteriser_thread();
  skip_compose_tables();
  rt::IniFile own_save(data_dir_);
  const bool open_fullscreen =
      options.fullscreen || saved_fullscreen(start_.save.empty() ? *ini_ : own_save);
  const GameOptions& game = start_.game;
  const std::string& assets = game.asset_dir;
  audio_ = std::make_unique<SdlAudio>(assets + "/sounds");
  const rt::Platform platform{audio_.get(), ini_.get(), &device_, &urls_, &ads_, &analytics_};
  // The game sets itself up and starts decoding the first screen's atlases on a worker, while
  // this thread starts SDL's video and makes the window and the renderer. Until the worker is
  // done, this thread leaves the game, its save file and the device alone.
  std::future<PendingAtlases> setup = std::async(std::launch::async, [&] {
    game_ = std::make_unique<Game>(game, platform);
    const std::string first = game.level_file.empty()
                                  ? game.first_scene
                                  : std::filesystem::path(game.level_file).stem().string();
    PendingAtlases pending =
        decode_atlases(game_->sprites().manifest_dir(), atlases_of_scene(*game_, first));
    SDL_TLSCleanup();  // SDL frees a thread's error text only for threads it made itself
    return pending;
  });
  start_game_pads();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    throw std::runtime_error(std::string("no window: ") + SDL_GetError());
  }
  int w = 0, h = 0;
  initial_size(&w, &h);
  // Fullscreen keeps w x h as the size the window comes back to.
  window_.reset(SDL_CreateWindow(
      "Updraft", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
          (open_fullscreen ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u)));
  if (!window_) throw std::runtime_error(std::string("no window: ") + SDL_GetError());
  set_window_icon(window_.get(), assets + "/icon.png");
  use_render_driver(options.renderer.c_str());
  // SDL batches draw calls only when no driver was named, unless told to; the renderer never
  // calls the graphics API behind SDL's back, so batching is always safe here.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  sdl_renderer_.reset(SDL_CreateRenderer(window_.get(), -1,
                                         SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE));
  if (!sdl_renderer_) sdl_renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
  if (!sdl_renderer_) throw std::runtime_error(std::string("no renderer: ") + SDL_GetError());
  renderer_ready_ = std::chrono::steady_clock::now();
  PendingAtlases pending = setup.get();  // rethrows what the game's set-up threw
  remember_fullscreen(fullscreen());
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(sdl_renderer_.get(), &info) == 0) {
    // SDL's software renderer takes the vsync flag but presents at once; the loop then paces
    // itself.
    vsync_ =
        (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    SDL_Log("updraft: renderer %s%s", info.name, vsync_ ? ", vsync" : "");
  }
  SDL_GetRendererOutputSize(sdl_renderer_.get(), &out_w_, &out_h_);
  box_ = fit_letterbox(out_w_, out_h_);
  device_.set_display_width(out_w_);
  renderer_ = host::make_game_renderer(sdl_renderer_.get(), *game_);
  renderer_->atlases().adopt(std::move(pending));

  std::unique_ptr<InputRecorder> recorder;
  if (!options.record_file.empty()) {
    recorder = std::make_unique<InputRecorder>(
        options.record_file, recording_notes(start_, device_.language_code(), game_->state()));
  }
  start_game(*game_, start_.sets);
  stepper_ = std::make_unique<host::FrameStepper>(*game_, *renderer_, ads_, script_, start_.frames,
                                                  std::move(recorder));
}

void DesktopHost::finish_recording() {
  if (stepper_) stepper_->finish_recording();
}

DesktopHost::~DesktopHost() {
  // A game that stopped on an error still leaves its recording, for the report of that error.
  try {
    finish_recording();
  } catch (const std::exception& e) {
    SDL_Log("updraft: %s", e.what());
  }
  stepper_.reset();
  renderer_.reset();
  game_.reset();
  audio_.reset();
  sdl_renderer_.reset();
  window_.reset();
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool DesktopHost::fullscreen() const {
  return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
         SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void DesktopHost::set_fullscreen(bool on) {
  if (SDL_SetWindowFullscreen(window_.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    SDL_Log("updraft: no %s: %s", on ? "fullscreen" : "window", SDL_GetError());
    return;
  }
  remember_fullscreen(on);
}

void DesktopHost::remember_fullscreen(bool on) {
  GameState& g = game_->state();
  const double setting = on ? 1 : 0;
  if (g.fullscreen == setting) return;
  g.fullscreen = setting;
  script_guardar_datos(g, *ini_);
}

void DesktopHost::handle(const SDL_Event& e) {
  // The window's own keys come before the game's, and before an interstitial's.
  if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) {
    const HostKeyAction action = host_keys_.take(e.key);
    if (action == HostKeyAction::ToggleFullscreen) set_fullscreen(!fullscreen());
    if (action != HostKeyAction::None) return;
  }
  // While an interstitial shows, a tap closes it and never reaches the game.
  if (stepper_->pointer().handle(e, window_.get(), box_, out_w_, out_h_,
                                 [this] { return ads_.tap(); }))
    return;
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          minimised_ = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
          minimised_ = false;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          focused_ = false;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          focused_ = true;
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

bool DesktopHost::iterate() {
  presented_now_ = false;
  if (stepper_->begin_frame()) shown_.redraw();
  SDL_GetRendererOutputSize(sdl_renderer_.get(), &out_w_, &out_h_);
  box_ = fit_letterbox(out_w_, out_h_);
  device_.set_display_width(out_w_);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    shown_.redraw();  // an exposed window, a key, a tap: drawn again, whatever it changed
    handle(e);
  }
  // A window out of focus may be closed, or its process ended, without a word to the game: the
  // progress since the clock's last save is saved now.
  if (stepper_->set_paused(paused(), *audio_)) script_guardar_datos(game_->state(), *ini_);
  if (quit_) return false;

  // Once the first frame is up, the atlases of the screens to come decode in the background.
  stepper_->run(!paused(), stepper_->drawn_frames() >= 1);
  if (game_->ended()) return false;
  if (!stepper_->picture_ready()) return !stepper_->stopped();
  if (!shown_.needs_drawing(stepper_->logic_frames(), out_w_, out_h_)) return !stepper_->stopped();
  stepper_->draw(box_, out_w_, out_h_);
  SDL_RenderPresent(sdl_renderer_.get());
  shown_.drawn(stepper_->logic_frames(), out_w_, out_h_);
  presented_now_ = true;
  return !stepper_->stopped();
}

}  // namespace updraft::sdl
