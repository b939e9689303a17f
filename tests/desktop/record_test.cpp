// The game in a window (SDL's dummy video driver), recorded with --record and replayed headless;
// and a window opened anywhere but the menu keeps the saved progress.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/input_script.h"
#include "state/temp_dir.h"
#include "support/run_cli.h"

namespace updraft::testing {
namespace {

// Runs the game's executable in its window for the frames the arguments say; its exit code.
int run_window(const std::string& args) {
  return std::system((std::string(UPDRAFT_BINARY) + " " + args + " >/dev/null 2>&1").c_str());
}

// The same, under `sh`, with what it wrote to stderr in `errors`.
int run_shell(const std::string& command, std::string& errors, const std::string& dir) {
  const std::string err = dir + "/stderr.txt";
  const int status = std::system((command + " >/dev/null 2>" + err).c_str());
  errors = TempDir::read_file(err);
  std::filesystem::remove(err);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string report_hash(const std::string& report) {
  const std::string key = "\"hash\":\"";
  const size_t at = report.find(key);
  return at == std::string::npos ? "" : report.substr(at + key.size(), 16);
}

TEST(Record, AGameRecordedInTheWindowReplaysHeadlessToTheSameHash) {
  TempDir dir;
  std::filesystem::create_directory(dir.file("data"));
  // Progress to start from, a seed and a global set: the replay must take all of them along.
  dir.write("data/data.ini", "[SEC1]\nglobal.monedas=2400\n[SEC2]\nglobal.stage=3\n");
  const std::string recording = dir.file("replay.input");
  ASSERT_EQ(run_window("--data-dir " + dir.file("data") + " --seed 7 --set musica=0 --frames 240" +
                       " --input " + UPDRAFT_FIXTURE_DIR + "/app/record_play.input --record " +
                       recording),
            0);
  const InputScript::Replay notes = InputScript::load(recording).replay();
  EXPECT_EQ(notes.seed, 7u);
  EXPECT_EQ(notes.frames, 240u);
  ASSERT_EQ(notes.hash.size(), 16u);

  const std::string report = run_cli("--input " + recording);
  EXPECT_EQ(report_hash(report), notes.hash) << report;
  EXPECT_NE(report.find("\"frames\":240"), std::string::npos) << report;
  EXPECT_NE(report.find("\"scene\":\"room_nivel_001\""), std::string::npos) << report;
  EXPECT_NE(report.find("\"monedas\":2400"), std::string::npos) << report;
  // What the command line says wins over the notes: another seed is another game.
  EXPECT_NE(report_hash(run_cli("--input " + recording + " --seed 8")), notes.hash);
}

// The device language a game starts with is in its recording, and the replay takes it; one the
// recording could not hold is refused before the window opens.
TEST(Record, TheLocaleGoesIntoTheRecordingAndBackOut) {
  TempDir dir;
  const std::string recording = dir.file("replay.input");
  // A data folder of its own: the user's is owned by whichever game runs there.
  ASSERT_EQ(
      run_window("--data-dir " + dir.path() + " --locale pt_BR --frames 30 --record " + recording),
      0);
  const InputScript::Replay notes = InputScript::load(recording).replay();
  EXPECT_EQ(notes.locale, "pt_BR");
  EXPECT_EQ(report_hash(run_cli("--input " + recording)), notes.hash);

  EXPECT_EQ(run_window("--locale 'e s' --frames 30 --record " + recording + "2"), 2 << 8);
  EXPECT_FALSE(dir.exists("replay.input2"));
}

// A recording or a screenshot that cannot be written whole fails the run with the reason, and
// leaves no cut file behind.
TEST(Record, AWriteThatFailsFailsTheRunWithItsReason) {
  TempDir dir, data;
  const std::string exe = UPDRAFT_BINARY;
  struct Case {
    std::string command;
    std::string reason;
  } cases[] = {
      {exe + " --data-dir " + data.path() + " --frames 30 --record /dev/full",
       "cannot write /dev/full: No space left on device"},
      {exe + " --headless --frames 2 --screenshot /dev/full",
       "cannot write /dev/full: No space left on device"},
      {"ulimit -f 1; " + exe + " --headless --frames 2 --screenshot " + dir.file("shot.png"),
       "cannot write " + dir.file("shot.png") + ": File too large"},
  };
  for (const Case& c : cases) {
    std::string errors;
    EXPECT_EQ(run_shell(c.command, errors, dir.path()), 1) << c.command;
    EXPECT_NE(errors.find("updraft: " + c.reason + "\n"), std::string::npos) << c.command << ":\n"
                                                                             << errors;
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << c.command << ": a file stayed";
  }
}

TEST(Window, OpenedOnTheLevelSelectKeepsTheSavedCoins) {
  TempDir dir;
  dir.write("data.ini", "[SEC1]\nglobal.monedas=250\n");
  ASSERT_EQ(run_window("--data-dir " + dir.path() + " --scene room_seleccion_nivel --frames 130"),
            0);
  EXPECT_NE(dir.read("data.ini").find("global.monedas=250"), std::string::npos)
      << dir.read("data.ini");
}

}  // namespace
}  // namespace updraft::testing
