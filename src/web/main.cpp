// The browser build's entry point. The page passes the command line (the address's ?args=),
// mounts the save folder and preloads the first screen's files before main() runs; main()
// starts the game and hands each animation frame to the host. The page reaches the game
// through the exported functions below.
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <emscripten.h>

#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli.h"
#include "app/headless.h"
#include "runtime/json.h"
#include "web/web_host.h"

namespace {

std::unique_ptr<updraft::web::WebHost> host;
std::string last_text;  // what the last exported call returned, kept alive for the page

void frame() {
  try {
    host->iterate();
  } catch (const std::exception& e) {
    std::cerr << "updraft: " << e.what() << '\n';
    emscripten_cancel_main_loop();
  }
}

}  // namespace

extern "C" {

// The live game's JSON report, the same as `updraft --headless` prints for a run.
EMSCRIPTEN_KEEPALIVE const char* updraft_report() {
  last_text = host ? host->report() : "null";
  return last_text.c_str();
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
}

int main(int argc, char** argv) {
  updraft::CliOptions options;
  std::string error;
  if (!updraft::parse_cli(argc, argv, options, error)) {
    std::cerr << "updraft: " << error << '\n';
    return 2;
  }
  if (options.asset_dir.empty()) options.asset_dir = "/assets";
  if (TTF_Init() != 0) {
    std::cerr << "updraft: SDL_ttf: " << TTF_GetError() << '\n';
    return 1;
  }
  IMG_Init(IMG_INIT_PNG);
  try {
    host = std::make_unique<updraft::web::WebHost>(options);
  } catch (const std::exception& e) {
    std::cerr << "updraft: " << e.what() << '\n';
    return 1;
  }
  emscripten_set_main_loop(frame, 0, false);
  return 0;
}
