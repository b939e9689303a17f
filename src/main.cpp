#include <iostream>
#include <stdexcept>

#include "app/asset_folder.h"
#include "app/cli.h"
#include "runtime/file_size_signal.h"
#include "runtime/program_folder.h"
#ifdef UPDRAFT_WINDOW_MODULE
#include <dlfcn.h>
#endif

namespace {

#ifdef UPDRAFT_WINDOW_MODULE
// The window comes from a module loaded only when a run needs it: beside the executable in a
// build folder, in its own folder under the library folder when installed.
int run_window_module(const updraft::CliOptions& options) {
  const auto folder = updraft::rt::program_folder();
  const std::vector<std::filesystem::path> candidates = {folder,
                                                         folder / UPDRAFT_INSTALLED_MODULE_DIR};
  const auto found = updraft::rt::first_folder_holding(candidates, UPDRAFT_WINDOW_MODULE);
  if (!found) {
    std::cerr << "updraft: cannot open a window: no " UPDRAFT_WINDOW_MODULE " in "
              << updraft::rt::folder_list(candidates) << "\n";
    return 1;
  }
  const std::string path = (*found / UPDRAFT_WINDOW_MODULE).string();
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
  if (options.version) {
    std::cout << "updraft " UPDRAFT_VERSION "\n";
    return 0;
  }
  if (options.asset_dir.empty()) {
    try {
      options.asset_dir = updraft::find_asset_folder(updraft::rt::program_folder());
    } catch (const std::runtime_error& e) {
      std::cerr << "updraft: " << e.what() << "\n";
      return 1;
    }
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
