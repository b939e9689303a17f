#include "desktop/host.h"

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <future>
#include <stdexcept>

#include "app/atlas_order.h"
#include "app/headless.h"
#include "app/save_folder.h"
#include "runtime/sdl/ad_placeholders.h"
#include "runtime/sdl/compose_tables.h"
#include "runtime/sdl/rasteriser.h"
#include "runtime/sdl/window_icon.h"
#include "state/save.h"

namespace updraft::sdl {

namespace {

std::string asset_dir_of(const CliOptions& o) {
  return o.asset_dir.empty() ? GameOptions{}.asset_dir : o.asset_dir;
}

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
      device_(options.locale),
      ini_(data_dir_),
      ads_(&log_),
      analytics_(&log_) {
  prefer_one_rasteriser_thread();
  skip_compose_tables();
  const std::string assets = asset_dir_of(options);
  audio_ = std::make_unique<SdlAudio>(assets + "/sounds");
  GameOptions game;
  game.asset_dir = assets;
  game.seed = options.seed;
  if (!options.scene.empty()) game.first_scene = options.scene;
  game.level_file = options.level_file;
  const rt::Platform platform{audio_.get(), &ini_, &device_, &urls_, &ads_, &analytics_};
  // The game sets itself up and starts decoding the first screen's atlases on a worker, while
  // this thread starts SDL's video and makes the window and the renderer. Until the worker is
  // done, this thread leaves the game, its save file and the device alone.
  std::future<PendingAtlases> setup = std::async(std::launch::async, [&] {
    game_ = std::make_unique<Game>(game, platform);
    const std::string first = options.level_file.empty()
                                  ? game.first_scene
                                  : std::filesystem::path(options.level_file).stem().string();
    PendingAtlases pending =
        decode_atlases(game_->sprites().manifest_dir(), atlases_of_scene(*game_, first));
    SDL_TLSCleanup();  // SDL frees a thread's error text only for threads it made itself
    return pending;
  });
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    throw std::runtime_error(std::string("no window: ") + SDL_GetError());
  }
  if (!options.input_file.empty()) script_ = InputScript::load(options.input_file);

  int w = 0, h = 0;
  initial_size(&w, &h);
  window_ = SDL_CreateWindow("Updraft", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) throw std::runtime_error(std::string("no window: ") + SDL_GetError());
  set_window_icon(window_, assets + "/icon.png");
  use_render_driver(options.renderer.c_str());
  // SDL batches draw calls only when no driver was named, unless told to; the renderer never
  // calls the graphics API behind SDL's back, so batching is always safe here.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  sdl_renderer_ =
      SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  if (!sdl_renderer_) sdl_renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!sdl_renderer_) throw std::runtime_error(std::string("no renderer: ") + SDL_GetError());
  renderer_ready_ = std::chrono::steady_clock::now();
  PendingAtlases pending = setup.get();  // rethrows what the game's set-up threw
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(sdl_renderer_, &info) == 0) {
    // SDL's software renderer takes the vsync flag but presents at once; the loop then paces
    // itself.
    vsync_ =
        (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    SDL_Log("updraft: renderer %s%s", info.name, vsync_ ? ", vsync" : "");
  }
  SDL_GetRendererOutputSize(sdl_renderer_, &out_w_, &out_h_);
  box_ = fit_letterbox(out_w_, out_h_);
  device_.set_display_width(out_w_);
  renderer_ = std::make_unique<Renderer>(sdl_renderer_, game_->sprites(), assets + "/fonts");
  renderer_->atlases().adopt(std::move(pending));

  if (!options.record_file.empty()) start_recording(game.seed);
  // As in a headless run: globals are set before the first scene opens and again after, since
  // the menu's creation loads the save file over them.
  for (const auto& [name, value] : options.sets) set_global(game_->state(), name, value);
  game_->start();
  for (const auto& [name, value] : options.sets) set_global(game_->state(), name, value);
  clock_.restart();  // setting up is not time to catch up on
}

void DesktopHost::start_recording(uint64_t seed) {
  InputScript::Replay start;
  start.seed = seed;
  start.locale = device_.language_code();
  start.scene = options_.level_file.empty() ? options_.scene : "";
  start.sets = options_.sets;
  // The save file as the game has just read it, so the replay starts from the same progress.
  for (const SavedGlobal& s : kSavedGlobals) {
    start.save.push_back({s.section, s.key, game_->state().*s.member});
  }
  recorder_ = std::make_unique<InputRecorder>(options_.record_file, start);
}

void DesktopHost::finish_recording() {
  if (!recorder_) return;
  const auto recorder = std::move(recorder_);
  recorder->finish(game_->world().state_hash());
}

DesktopHost::~DesktopHost() {
  // A game that stopped on an error still leaves its recording, for the report of that error.
  try {
    finish_recording();
  } catch (const std::exception& e) {
    SDL_Log("updraft: %s", e.what());
  }
  renderer_.reset();
  game_.reset();
  audio_.reset();
  if (sdl_renderer_) SDL_DestroyRenderer(sdl_renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void DesktopHost::handle(const SDL_Event& e) {
  // While an interstitial shows, a tap closes it and never reaches the game.
  if (pointer_.handle(e, window_, box_, out_w_, out_h_, [this] { return ads_.tap(); })) return;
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
  // Decoded in the background (see hold_atlases), an atlas becomes a texture at the start of a
  // frame, one a frame, so no later screen stalls on its first.
  renderer_->atlases().upload_ready();
  SDL_GetRendererOutputSize(sdl_renderer_, &out_w_, &out_h_);
  box_ = fit_letterbox(out_w_, out_h_);
  device_.set_display_width(out_w_);
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
  // A window out of focus may be closed, or its process ended, without a word to the game: the
  // progress since the clock's last save is saved now.
  if (pause_.update(paused(), *audio_, pointer_, clock_))
    script_guardar_datos(game_->state(), ini_);
  if (quit_) return false;

  const int frames = clock_.frames(!paused());
  for (int i = 0; i < frames && !game_->ended() && !quit_; ++i) {
    if (ads_.interstitial_showing()) input_.lift_finger();
    given_ = with_finger_edges(given_, next_input());
    game_->frame(given_);
    if (recorder_) recorder_->record(game_->world().frame(), given_);
    ads_.advance_frame();
    ++logic_frames_;
    if (options_.frames_given && logic_frames_ >= options_.frames) quit_ = true;
    // Once the first frame is up, the atlases of the screens to come decode in the background.
    // Asked after each logic frame, so that a new screen's first frame of its own is drawn with
    // the old screen's atlases already freed: the two never fill memory at once.
    if (presented_ >= 1) hold_atlases();
  }
  if (game_->ended()) return false;
  // The frame that opened a new screen drew the old one under the new one's camera and
  // backgrounds: the picture before stays up until the new screen has drawn a frame of its own.
  if (!game_->world().draw_list_current()) return !quit_;

  renderer_->draw(game_->world().draw_list(), box_);
  draw_overlays();
  SDL_RenderPresent(sdl_renderer_);
  presented_now_ = true;
  ++presented_;
  return !quit_;
}

void DesktopHost::hold_atlases() {
  if (std::optional<AtlasHold::Ask> ask = atlas_hold_.update(*game_)) {
    renderer_->atlases().hold(ask->hold, ask->free_others);
  }
}

rt::Input DesktopHost::next_input() {
  rt::Input real = input_.take_frame();
  scripted_.next_frame();
  script_.apply(game_->world().frame() + 1, scripted_);
  return real_over_scripted(real, scripted_);
}

void DesktopHost::draw_overlays() {
  draw_ad_placeholders(*renderer_, ads_, box_, out_w_, out_h_);
}

}  // namespace updraft::sdl
