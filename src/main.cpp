#include <iostream>

#include "app/cli.h"
#ifdef UPDRAFT_HAS_DESKTOP
#include "desktop/desktop.h"
#endif

int main(int argc, char** argv) {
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
#ifdef UPDRAFT_HAS_DESKTOP
  if (!options.headless || !options.screenshot.empty()) return updraft::run_desktop(options);
#else
  if (!options.headless) {
    std::cerr << "updraft: this build has no window; run it with --headless\n";
    return 2;
  }
#endif
  return updraft::run_headless(options);
}
