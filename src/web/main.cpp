// The browser build's entry point. The page passes the command line (the address's ?args=),
// mounts the save folder and preloads the first screen's files before main() runs; main()
// starts the game and hands each animation frame to the host. The page reaches the game
// through the exported functions below.
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <emscripten.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli.h"
#include "app/headless.h"
#include "runtime/json.h"
#include "runtime/sim_math_table.h"
#include "web/web_host.h"

namespace {

std::unique_ptr<updraft::web::WebHost> host;
std::string last_text;  // what the last exported call returned, kept alive for the page

// The time the game spends in each animation frame, for the figures.
struct FrameWork {
  double frames = 0, total_ms = 0, max_ms = 0;
} work;

// The game cannot go on: the page shows its message with a reload button.
void fail(const char* what) {
  std::cerr << "updraft: " << what << '\n';
  EM_ASM(
      {
        if (Module.updraftFailed) Module.updraftFailed(UTF8ToString($0));
      },
      what);
}

void frame() {
  try {
    const double start = emscripten_get_now();
    host->iterate();
    const double ms = emscripten_get_now() - start;
    work.frames += 1;
    work.total_ms += ms;
    work.max_ms = std::max(work.max_ms, ms);
    // The last picture stays under the page's notice; a phone should not redraw it.
    if (host->ended()) emscripten_cancel_main_loop();
  } catch (const std::exception& e) {
    emscripten_cancel_main_loop();
    fail(e.what());
  }
}

}  // namespace

extern "C" {

// The live game's JSON report, the same as `updraft --headless` prints for a run.
EMSCRIPTEN_KEEPALIVE const char* updraft_report() {
  last_text = host ? host->report() : "null";
  return last_text.c_str();
}

// {"frames", "mean_ms", "max_ms"} of the game's work per animation frame since the last call.
EMSCRIPTEN_KEEPALIVE const char* updraft_frame_work() {
  std::ostringstream out;
  updraft::JsonWriter(out)
      .begin_object()
      .key("frames")
      .value(work.frames)
      .key("mean_ms")
      .value(work.frames > 0 ? work.total_ms / work.frames : 0.0)
      .key("max_ms")
      .value(work.max_ms)
      .end_object();
  work = FrameWork{};
  last_text = out.str();
  return last_text.c_str();
}

// The page is being hidden or left: the save is written now rather than at the next second.
EMSCRIPTEN_KEEPALIVE void updraft_save_now() {
  if (host) host->save_now();
}

// Holds the game (held != 0) or lets it go on: the page holds it while another tab owns the save.
EMSCRIPTEN_KEEPALIVE void updraft_hold(int held) {
  if (host) host->hold(held != 0);
}

// The game's language index, 1 to 22 (0 before the game runs).
EMSCRIPTEN_KEEPALIVE int updraft_language() {
  return host ? host->language() : 0;
}

// The back gesture, which the page keeps from leaving it while the game runs.
EMSCRIPTEN_KEEPALIVE void updraft_back() {
  if (host) host->back();
}

// 1 while the menu shows (where the page may offer a new version), else 0.
EMSCRIPTEN_KEEPALIVE int updraft_on_menu() {
  return host && host->on_menu() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void updraft_atlases_arrived() {
  if (host) host->atlases_arrived();
}

// A whole headless run in this build, its arguments one a line, as on the command line
// (without --headless): the report it prints, or {"error": ...}.
EMSCRIPTEN_KEEPALIVE const char* updraft_headless(const char* lines) {
  std::vector<std::string> words{"updraft", "--headless"};
  std::istringstream in(lines);
  for (std::string w; std::getline(in, w);) words.push_back(w);
  std::vector<const char*> argv;
  for (const std::string& w : words) argv.push_back(w.c_str());
  updraft::CliOptions options;
  options.asset_dir = "/assets";
  std::string error;
  std::ostringstream out;
  try {
    if (!updraft::parse_cli(static_cast<int>(argv.size()), argv.data(), options, error)) {
      throw std::runtime_error(error);
    }
    updraft::run_session(options)->write_report(out);
  } catch (const std::exception& e) {
    out.str("");
    updraft::JsonWriter(out).begin_object().key("error").value(e.what()).end_object();
  }
  last_text = out.str();
  return last_text.c_str();
}

// The cases of a table of the simulation's maths (runtime/sim_math_table.h) this build computes
// otherwise, one a line; empty when this build agrees with the table to the bit.
EMSCRIPTEN_KEEPALIVE const char* updraft_sim_math_disagreements(const char* table) {
  last_text = updraft::rt::sim::table_disagreements(table);
  return last_text.c_str();
}
}

int main(int argc, char** argv) {
  updraft::CliOptions options;
  std::string error;
  if (!updraft::parse_cli(argc, argv, options, error)) {
    fail(error.c_str());
    return 2;
  }
  if (options.asset_dir.empty()) options.asset_dir = "/assets";
  if (TTF_Init() != 0) {
    fail((std::string("SDL_ttf: ") + TTF_GetError()).c_str());
    return 1;
  }
  IMG_Init(IMG_INIT_PNG);
  try {
    host = std::make_unique<updraft::web::WebHost>(options);
  } catch (const std::exception& e) {
    fail(e.what());
    return 1;
  }
  emscripten_set_main_loop(frame, 0, false);
  return 0;
}
