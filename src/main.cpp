#include <iostream>

#include "app/cli.h"
#include "runtime/file_size_signal.h"
#ifdef UPDRAFT_WINDOW_MODULE
#include <dlfcn.h>

#include <filesystem>
#endif

namespace {

#ifdef UPDRAFT_WINDOW_MODULE
// The window comes from a module beside the executable, loaded only when a run needs it.
int run_window_module(const updraft::CliOptions& options) {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::string path = (exe.parent_path() / UPDRAFT_WINDOW_MODULE).string();
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    std::cerr << "updraft: cannot open a window: " << dlerror() << "\n";
    return 1;
  }
  using Entry = int (*)(const updraft::CliOptions&);
  const auto entry = reinterpret_cast<Entry>(dlsym(module, "updraft_run_desktop"));
  if (!entry) {
    std::cerr << "updraft: cannot open a window: " << path << " has no entry point\n";
    return 1;
  }
  return entry(options);
}
#endif

}  // namespace

int main(int argc, char** argv) {
  // Past a file-size limit every write (the save, the logs, a screenshot, a recording) fails as
  // a write, and the game goes on.
  updraft::rt::ignore_file_size_signal();
  updraft::CliOptions options;
  std::string error;
  if (!updraft::parse_cli(argc, argv, options, error)) {
    std::cerr << "updraft: " << error << "\n" << updraft::cli_usage();
    return 2;
  }
  if (options.help) {
    std::cout << updraft::cli_usage();
    return 0;
  }
#ifdef UPDRAFT_WINDOW_MODULE
  if (!options.headless || !options.screenshot.empty()) return run_window_module(options);
#else
  if (!options.headless) {
    std::cerr << "updraft: this build has no window; run it with --headless\n";
    return 2;
  }
#endif
  return updraft::run_headless(options);
}
