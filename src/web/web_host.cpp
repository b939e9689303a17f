#include "web/web_host.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "app/atlas_order.h"
#include "app/game_start.h"
#include "app/headless.h"
#include "host/game_renderer.h"
#include "i18n/labels.h"
#include "runtime/sdl/game_pads.h"
#include "state/common_keys.h"
#include "state/save.h"

namespace updraft::web {

namespace {

// The page, told that the first frame is up, that a screen waits for atlases it has not sent
// yet or has them now, or that the game has ended.
void ask_page(const char* what) {
  EM_ASM(
      {
        const hook = Module[UTF8ToString($0)];
        if (hook) hook();
      },
      what);
}

}  // namespace

WebHost::WebHost(const CliOptions& options)
    : options_(options),
      script_(options.input_file.empty() ? InputScript() : InputScript::load(options.input_file)),
      start_(game_start(options, script_.replay())),
      log_("/tmp/analytics.log"),
      device_(start_.locale),
      ini_(start_.save.empty() ? std::make_unique<PersistedIni>(kDataFolder)
                               : save_in_memory(start_.save)),
      ads_(&log_, &ads_calls_),
      analytics_(&analytics_calls_) {
  sdl::start_game_pads();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    throw std::runtime_error(std::string("no canvas: ") + SDL_GetError());
  }
  const std::string& assets = start_.game.asset_dir;
  // Web Audio opens at the first sound, not before the first picture.
  audio_ =
      std::make_unique<sdl::SdlAudio>(assets + "/sounds", sdl::SdlAudio::Opening::AtFirstSound);
  const rt::Platform platform{audio_.get(), ini_.get(), &device_, &urls_, &ads_, &analytics_};
  game_ = std::make_unique<Game>(start_.game, platform);
  // The calls are stamped with the logic frame, as in a headless run.
  analytics_calls_.clock = ads_calls_.clock = [this] { return game_->ticks(); };
  // A 2D game draws in painter's order: its canvas needs no depth buffer to clear each frame.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  double css_w = sdl::kScreenWidth, css_h = sdl::kScreenHeight;
  emscripten_get_element_css_size("#canvas", &css_w, &css_h);
  window_.reset(SDL_CreateWindow("Updraft", 0, 0, static_cast<int>(css_w), static_cast<int>(css_h),
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window_) throw std::runtime_error(std::string("no canvas: ") + SDL_GetError());
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  sdl_renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_TARGETTEXTURE));
  if (!sdl_renderer_) throw std::runtime_error(std::string("no renderer: ") + SDL_GetError());
  SDL_GetRendererOutputSize(sdl_renderer_.get(), &out_w_, &out_h_);
  box_ = sdl::fit_letterbox(out_w_, out_h_);
  device_.set_display_width(out_w_);
  renderer_ = host::make_game_renderer(sdl_renderer_.get(), *game_);

  start_game(*game_, start_.sets);
  stepper_ = std::make_unique<host::FrameStepper>(*game_, *renderer_, ads_.placeholders(), script_,
                                                  start_.frames, nullptr);
}

WebHost::~WebHost() {
  stepper_.reset();
  renderer_.reset();
  game_.reset();
  audio_.reset();
  sdl_renderer_.reset();
  window_.reset();
}

void WebHost::atlases_arrived() {
  later_arrived_ = true;
}

void WebHost::back() {
  SDL_Event e{};
  e.key.windowID = SDL_GetWindowID(window_.get());
  e.key.keysym.sym = SDLK_AC_BACK;
  e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  SDL_PushEvent(&e);
  e.type = SDL_KEYUP;
  e.key.state = SDL_RELEASED;
  SDL_PushEvent(&e);
}

bool WebHost::on_menu() const {
  return game_->world().scene_name() == kMenuScene;
}

std::string WebHost::report() const {
  std::ostringstream out;
  write_game_report(out, *game_, analytics_calls_, ads_calls_);
  return out.str();
}

void WebHost::save_now() {
  script_guardar_datos(game_->state(), *ini_);
}

int WebHost::language() const {
  return label_row(game_->state().language);
}

void WebHost::handle(const SDL_Event& e) {
  // A tap on an interstitial only closes it.
  if (stepper_->pointer().handle(e, window_.get(), box_, out_w_, out_h_,
                                 [this] { return ads_.placeholders().tap(); })) {
    return;
  }
  if (e.type != SDL_WINDOWEVENT) return;
  if (e.window.event == SDL_WINDOWEVENT_HIDDEN) hidden_ = true;
  if (e.window.event == SDL_WINDOWEVENT_SHOWN) hidden_ = false;
  if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focused_ = false;
  if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focused_ = true;
}

bool WebHost::scene_ready() {
  if (later_arrived_) return true;
  const std::string folder = game_->sprites().manifest_dir();
  for (const std::string& atlas : atlases_of_scene(*game_, game_->world().scene_name())) {
    std::error_code ec;
    if (!std::filesystem::exists(folder + "/" + atlas, ec)) return false;
  }
  return true;
}

void WebHost::iterate() {
  stepper_->begin_frame();
  SDL_GetRendererOutputSize(sdl_renderer_.get(), &out_w_, &out_h_);
  box_ = sdl::fit_letterbox(out_w_, out_h_);
  device_.set_display_width(out_w_);
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
  stepper_->set_paused(paused(), *audio_);

  const bool ready = scene_ready();
  // Asked again each time a screen starts to wait, so that a fetch that failed is tried again;
  // told when it has what it waited for, which may be before every atlas has come.
  if (!ready && !waiting_) ask_page("updraftNeedLater");
  if (ready && waiting_) ask_page("updraftHasLater");
  waiting_ = !ready;
  // Once every atlas is on the page's disk, those of the screens to come are decoded ahead.
  stepper_->run(!paused() && ready, later_arrived_);
  if (game_->ended() && !ended_told_) {
    ended_told_ = true;
    save_now();
    ask_page("updraftEnded");
  }
  // A screen whose atlases are still on their way keeps the last picture until they arrive, as
  // does one just opened until it has drawn a frame of its own. After the frames asked for, the
  // picture stays and the logic stops.
  if (!scene_ready() || !stepper_->picture_ready()) return;
  stepper_->draw(box_, out_w_, out_h_);
  SDL_RenderPresent(sdl_renderer_.get());
  if (stepper_->drawn_frames() == 1) ask_page("updraftFirstFrame");
}

}  // namespace updraft::web
