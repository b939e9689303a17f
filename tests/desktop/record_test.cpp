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
