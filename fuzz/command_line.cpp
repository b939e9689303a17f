// The command line: one argument a line. Any arguments either give an error message or options
// that run: a headless run of what they ask plays a few frames, with the options that name files
// and folders left out (the other targets read those files; this one must not write any).
#include <algorithm>
#include <vector>

#include "app/cli.h"
#include "app/game.h"
#include "app/headless.h"
#include "fuzz/support.h"
#include "runtime/load_error.h"
#include "runtime/scene.h"

using updraft::fuzz::require;

namespace {

constexpr uint64_t kMaxFrames = 20;

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> args{"updraft"};
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    args.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return args;
}

// The game's scene names: an unknown one is a clean error of its own, not worth a session.
bool known_scene(const std::string& name) {
  static const updraft::rt::SceneRegistry scenes = [] {
    updraft::rt::SceneRegistry s;
    updraft::register_all_scenes(s, UPDRAFT_DEFAULT_ASSET_DIR);
    return s;
  }();
  return name.empty() || scenes.has(name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> args = split_lines(updraft::fuzz::text_of(data, size));
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  updraft::CliOptions options;
  std::string error;
  if (!updraft::parse_cli(static_cast<int>(argv.size()), argv.data(), options, error)) {
    require(!error.empty(), "a refused command line says why");
    return 0;
  }
  if (!options.headless || !known_scene(options.scene)) return 0;
  options.level_file.clear();
  options.input_file.clear();
  options.data_dir.clear();
  options.asset_dir.clear();
  options.screenshot.clear();
  options.label_sheet.clear();
  options.frames = std::min(options.frames, kMaxFrames);
  try {
    updraft::run_session(options);
  } catch (const updraft::rt::LoadError&) {
  }
  return 0;
}
