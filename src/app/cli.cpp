/*
 * Reads the command line into CliOptions and plays the game without a window from them. parse_cli
 * checks numbers, locale codes and global names as it meets them and stops at the first mistake;
 * the input script is opened only later, by run_session, which passes it and the options through
 * game_start, runs the frames and returns the finished session. run_headless writes that session's
 * report, or turns an exception into a message and exit status 1.
 */
#include "app/cli.h"

#include <charconv>
#include <iostream>
#include <optional>

#include "app/game_start.h"
#include "app/headless.h"
#include "runtime/load_error.h"
#include "runtime/real.h"
#include "runtime/text_lines.h"
#include "state/save.h"

namespace updraft {
namespace {

// A count or a seed: digits give any 64-bit value exactly ("18446744073709551615"); a number in
// another form ("1e3", "+5") is taken only while a double holds it exactly.
std::optional<uint64_t> whole_number(const std::string& text) {
  uint64_t n = 0;
  const char* end = text.data() + text.size();
  // Both tests are needed: "1e3" reads as 1 but stops at the e, and a number past 64 bits gives an
  // error code. Either way the text goes on to the second reading, where "1e3" becomes 1000.
  if (auto [ptr, ec] = std::from_chars(text.data(), end, n); ec == std::errc() && ptr == end) {
    return n;
  }
  const auto real = rt::parse_real(text);
  // The lower bound refuses negative numbers, which the cast below would otherwise wrap.
  const auto whole = real ? rt::whole_within(*real, 0, rt::kMaxExactWhole) : std::nullopt;
  if (!whole) return std::nullopt;
  return static_cast<uint64_t>(*whole);
}

}  // namespace

// The defaults quoted here are plain text, so a default changed elsewhere has to be changed here
// too.
const char* cli_usage() {
  return "usage: updraft [options]\n"
         "  --headless           run without a window and print a JSON report\n"
         "  --scene NAME         open this scene first (default room_menu)\n"
         "  --level FILE         open this level layout first\n"
         "  --frames N           frames to run headless (default 600)\n"
         "  --seed S             seed of the random generator (default 1)\n"
         "  --input FILE         script of touches and keys by frame\n"
         "  --hash-every-frame   headless: report the state hash after every frame too\n"
         "  --record FILE        record the game in the window as a replayable script\n"
         "  --set NAME=VALUE     set a game-state global (repeatable)\n"
         "  --data-dir DIR       folder of data.ini and the analytics log\n"
         "  --locale CODE        device language code (en, pt_BR, zh-Hant...)\n"
         "  --screenshot FILE    write frame N (--frames) as a PNG\n"
         "  --renderer NAME      desktop renderer driver (opengl, software...)\n"
         "  --fullscreen         open the window fullscreen, and keep it so next time\n"
         "                       (F11 or Alt+Enter switches in the window)\n"
         "  --assets DIR         asset folder (default: found beside the program)\n"
         "  --label-sheet FILE   write every label in every language and font as a PNG\n"
         "  --exit-after-first-frame  print the time to the first shown frame and exit\n"
         "  --version            print the game's version and exit\n";
}

// Options are written into o from left to right: a repeated value replaces the earlier one, while
// --set adds to a list. On failure o keeps what was read before the mistake.
bool parse_cli(int argc, const char* const* argv, CliOptions& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the following argument whatever it looks like, so "--scene --headless" names a scene
    // "--headless". Advancing i keeps the loop from reading the value as an option.
    auto next = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    auto whole = [&](uint64_t& out) {
      std::string v;
      // next has already set the error for a missing value.
      if (!next(v)) return false;
      if (auto n = whole_number(v)) {
        out = *n;
        return true;
      }
      error = a + " needs a whole number from 0 to 18446744073709551615, not " + rt::in_quotes(v);
      return false;
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--scene") {
      if (!next(o.scene)) return false;
    } else if (a == "--level") {
      if (!next(o.level_file)) return false;
    } else if (a == "--frames") {
      if (!whole(o.frames)) return false;
      // Noted apart from the number, since an explicit --frames 600 equals the default.
      o.frames_given = true;
    } else if (a == "--seed") {
      if (!whole(o.seed)) return false;
      o.seed_given = true;
    } else if (a == "--hash-every-frame") {
      o.hash_every_frame = true;
    } else if (a == "--input") {
      if (!next(o.input_file)) return false;
    } else if (a == "--record") {
      if (!next(o.record_file)) return false;
    } else if (a == "--data-dir") {
      if (!next(o.data_dir)) return false;
    } else if (a == "--locale") {
      if (!next(o.locale)) return false;
      // A recording notes the locale as one word, and reads it back by this same rule.
      if (!is_locale_code(o.locale)) {
        error = "--locale " + rt::in_quotes(o.locale) + " " + kLocaleCodeRule;
        return false;
      }
    } else if (a == "--screenshot") {
      if (!next(o.screenshot)) return false;
    } else if (a == "--renderer") {
      if (!next(o.renderer)) return false;
    } else if (a == "--assets") {
      if (!next(o.asset_dir)) return false;
    } else if (a == "--label-sheet") {
      if (!next(o.label_sheet)) return false;
    } else if (a == "--exit-after-first-frame") {
      o.exit_after_first_frame = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--set") {
      std::string v;
      if (!next(v)) return false;
      // Splits at the first equals sign: "nivel=3" gives the name "nivel" and the number 3.
      // Without a sign there is no number, and the same error covers both cases.
      const auto eq = v.find('=');
      auto n = eq == std::string::npos ? std::nullopt : rt::parse_real(v.substr(eq + 1));
      if (!n) {
        error = "--set needs NAME=NUMBER, not " + rt::in_quotes(v);
        return false;
      }
      // The name is tried on a throwaway state, so an unknown global is refused before any game is
      // made.
      GameState probe;
      if (!set_global(probe, v.substr(0, eq), *n)) {
        error = "--set: no game-state global named " + rt::in_quotes(v.substr(0, eq));
        return false;
      }
      o.sets.emplace_back(v.substr(0, eq), *n);
    } else {
      error = "unknown option " + rt::in_quotes(a);
      return false;
    }
  }
  // Checked after the loop because the options may come in any order.
  if (!o.record_file.empty() && (o.headless || !o.screenshot.empty())) {
    error = "--record records a game played in the window, not a headless run or a screenshot";
    return false;
  }
  return true;
}

std::unique_ptr<HeadlessSession> run_session(const CliOptions& o, bool drawn) {
  InputScript script;
  // Loaded before game_start, which needs the script's replay data; with no input file the script
  // stays empty.
  if (!o.input_file.empty()) script = InputScript::load(o.input_file);
  GameStart start = game_start(o, script.replay());
  HeadlessConfig config;
  config.game = std::move(start.game);
  config.data_dir = o.data_dir;
  config.hash_every_frame = o.hash_every_frame;
  config.start_save = std::move(start.save);
  // An empty locale leaves the default of HeadlessConfig in place.
  if (!start.locale.empty()) config.locale = start.locale;
  config.sets = std::move(start.sets);
  auto session = std::make_unique<HeadlessSession>(std::move(config));
  // Set before the run so that it holds from the first frame.
  session->world().set_drawing(drawn);
  // A frame count from game_start takes precedence over the option's.
  session->run(start.frames.value_or(o.frames), &script);
  return session;
}

int run_headless(const CliOptions& o) {
  try {
    // The report is written once the run is over, so a run that throws prints none.
    run_session(o, false)->write_report(std::cout);
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "updraft: " << e.what() << '\n';
    return 1;
  }
}

}  // namespace updraft
