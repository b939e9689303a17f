// Two games on one data folder, as a player who opens the game twice: the game's own executable,
// twice at once, each flying a level to its end, killed at random instants. One owns the save;
// the other says so and stops without touching it, so no completed level is ever lost and no
// reader ever sees an empty or torn data.ini.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "runtime/ini_file.h"
#include "state/save.h"
#include "state/temp_dir.h"

extern char** environ;

namespace updraft {
namespace {

using testing::TempDir;

constexpr double kCoinsAtStart = 1000;

// A whole save: every one of the eight values present.
bool whole_save(const std::string& text) {
  rt::IniDocument doc;
  if (text.empty() || !doc.parse(text)) return false;
  for (const SavedGlobal& s : kSavedGlobals) {
    if (doc.read_real(s.section, s.key, -1) < 0) return false;
  }
  return true;
}

std::string start_save() {
  rt::IniDocument doc;
  for (const SavedGlobal& s : kSavedGlobals) doc.write_real(s.section, s.key, 0);
  doc.write_real("SEC1", "global.monedas", kCoinsAtStart);
  doc.write_real("SEC2", "global.stage", 1);
  return doc.text();
}

// One game flying a level of the committed flights to its end, headless, on `data`.
struct Flight {
  int level;
  double coins;  // what completing it adds
};

pid_t start_game(const Flight& f, const std::string& data, const std::string& out,
                 const std::string& err) {
  char level[8];
  std::snprintf(level, sizeof level, "%03d", f.level);
  const std::vector<std::string> args = {
      UPDRAFT_BINARY,
      "--headless",
      "--scene",
      std::string("room_nivel_") + level,
      "--set",
      "nivel=" + std::to_string(f.level),
      "--set",
      "avion=1",
      "--frames",
      "2000",
      "--seed",
      "2",
      "--input",
      std::string(UPDRAFT_FIXTURE_DIR) + "/levels/flights/nivel_" + level + "_seed_2.input",
      "--data-dir",
      data};
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&files);
  return pid;
}

TEST(SaveFolder, TwoGamesAtOnceNeverLoseACompletedLevelNorShowATornSave) {
  TempDir dir;
  const std::string data = dir.file("data");
  std::filesystem::create_directory(data);
  const Flight flights[2] = {{1, 64}, {2, 71}};
  std::mt19937 rng(20261225);
  int lock_reports = 0, completions_kept = 0, reads = 0, bad_reads = 0;

  for (int round = 0; round < 30; ++round) {
    dir.write("data/data.ini", start_save());
    std::atomic<bool> running{true};
    std::thread reader([&] {
      while (running) {
        ++reads;
        if (!whole_save(TempDir::read_file(data + "/data.ini"))) ++bad_reads;
      }
    });
    pid_t pids[2];
    for (int g = 0; g < 2; ++g) {
      pids[g] = start_game(flights[g], data, dir.file("out" + std::to_string(g)),
                           dir.file("err" + std::to_string(g)));
      ASSERT_GT(pids[g], 0);
    }
    // Half the games are killed somewhere between start-up and the level's end, half run out.
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::pair<int, int>> kills;  // milliseconds, game
    for (int g = 0; g < 2; ++g) {
      if (rng() % 2 == 0) kills.emplace_back(static_cast<int>(rng() % 300), g);
    }
    std::sort(kills.begin(), kills.end());
    for (const auto& [ms, g] : kills) {
      std::this_thread::sleep_until(started + std::chrono::milliseconds(ms));
      ::kill(pids[g], SIGKILL);
    }
    int status[2];
    for (int g = 0; g < 2; ++g) ASSERT_EQ(::waitpid(pids[g], &status[g], 0), pids[g]);
    running = false;
    reader.join();

    const std::string saved = dir.read("data/data.ini");
    ASSERT_TRUE(whole_save(saved)) << "round " << round << ":\n" << saved;
    rt::IniDocument doc;
    doc.parse(saved);
    const double coins = doc.read_real("SEC1", "global.monedas", -1);
    // A game killed in flight may have saved the coins it had picked up so far.
    ASSERT_TRUE(coins >= kCoinsAtStart && coins <= kCoinsAtStart + 64 + 71)
        << "round " << round << ": " << coins << " coins";
    int finished = 0, refused = 0;
    double completed = 0;  // the coins of the levels completed by games that ran out
    for (int g = 0; g < 2; ++g) {
      if (!WIFEXITED(status[g])) continue;  // killed
      const std::string err = dir.read("err" + std::to_string(g));
      if (WEXITSTATUS(status[g]) != 0) {
        ++refused;
        EXPECT_NE(err.find("already running with the save in " + data), std::string::npos)
            << "round " << round << ", game " << g << " exited " << WEXITSTATUS(status[g]) << ":\n"
            << err;
        continue;
      }
      ++finished;
      const auto report = nlohmann::json::parse(dir.read("out" + std::to_string(g)));
      ASSERT_EQ(report["scene"], "room_nivel_completado") << "round " << round;
      EXPECT_LE(report["globals"]["monedas"].get<double>(), coins) << "round " << round;
      completed += flights[g].coins;
    }
    // Every completed level's coins are in the save: two games that both ran out ran one after
    // the other, each on the other's progress.
    EXPECT_GE(coins - kCoinsAtStart, completed) << "round " << round;
    if (completed > 0) ++completions_kept;
    lock_reports += refused;
    // Both ran out: one owned the save and the other stopped, or they ran one after the other.
    if (finished + refused == 2) {
      EXPECT_LE(refused, 1) << "round " << round;
    }
  }
  EXPECT_EQ(bad_reads, 0) << "of " << reads << " reads";
  EXPECT_GT(lock_reports, 0);
  EXPECT_GT(completions_kept, 0);
}

// A save cut short leaves a temporary file; the next game to own the folder clears it away.
TEST(SaveFolder, TheOwnerRemovesTemporariesOfSavesCutShort) {
  TempDir dir;
  dir.write("data.ini.tmp.77.12345", "[SEC1]\n");
  dir.write("data.ini.tmp", "");
  const std::string cmd = std::string(UPDRAFT_BINARY) + " --headless --frames 1 --data-dir " +
                          dir.path() + " >/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_TRUE(dir.names_starting("data.ini.tmp").empty());
}

}  // namespace
}  // namespace updraft
