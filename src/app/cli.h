// The game's command line. Without --headless the game opens its window (desktop builds); with
// it, the game runs without a window and prints a JSON report at the end (see README).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace updraft {

struct CliOptions {
  bool headless = false;
  bool help = false;
  bool version = false;
  std::string scene;
  uint64_t frames = 600;
  bool frames_given = false;
  bool hash_every_frame = false;  // headless: the report lists the state hash after each frame
  uint64_t seed = 1;
  bool seed_given = false;
  std::string data_dir;
  std::string input_file;
  std::string record_file;  // desktop: write the game's input here as a replayable script
  std::string level_file;
  std::string locale;
  std::string screenshot;
  std::string asset_dir;
  std::string renderer;     // desktop: "opengl", "software"...
  std::string label_sheet;  // desktop: write every label in every font to this PNG and exit
  bool exit_after_first_frame = false;  // desktop: print the start-up time and exit
  bool fullscreen = false;  // desktop: start fullscreen, and remember it as the player's choice
  std::vector<std::pair<std::string, double>> sets;
};

// Fills `options`; returns false with a message in `error` on a bad command line.
bool parse_cli(int argc, const char* const* argv, CliOptions& options, std::string& error);
const char* cli_usage();

class HeadlessSession;

// Builds the headless session the options ask for and runs it to its last frame. Throws on a
// bad asset, layout or input script. Both the headless run and the screenshot start here; a run
// that draws nothing gathers nothing to draw.
std::unique_ptr<HeadlessSession> run_session(const CliOptions& options, bool drawn = true);

// Runs the game headless as the options say, printing the report to stdout. Returns the exit code.
int run_headless(const CliOptions& options);

}  // namespace updraft
