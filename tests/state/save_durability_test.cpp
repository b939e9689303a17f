// A save killed at any instant leaves a whole file: a child process saves in a loop while the
// test kills it at random moments, then loads what is on disk.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "runtime/ini_file.h"
#include "state/save.h"
#include "state/temp_dir.h"

namespace updraft {
namespace {

// Saves states whose eight values all equal the counter, from `first` upward, reporting each
// completed save through `report`. Never returns.
[[noreturn]] void save_forever(const std::string& folder, std::int64_t first, int report) {
  rt::IniFile ini(folder);
  GameState g;
  for (std::int64_t n = first;; ++n) {
    for (const auto& s : kSavedGlobals) g.*s.member = static_cast<double>(n);
    script_guardar_datos(g, ini);
    if (::write(report, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) ::_exit(1);
    if (::getppid() == 1) ::_exit(0);  // the test is gone
  }
}

TEST(SaveDurability, KilledAtRandomTheFileHoldsTheLastOrTheOneBeforeLastSave) {
  updraft::testing::TempDir dir;
  std::mt19937 rng(20240611);
  std::int64_t on_disk = 0;  // the counter of the set in data.ini; 0 before the first save
  int killed_after_some_save = 0;
  for (int kill = 0; kill < 200; ++kill) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      save_forever(dir.path(), on_disk + 1, fds[1]);
    }
    ::close(fds[1]);
    ::usleep(static_cast<useconds_t>(rng() % 3000));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own";

    std::int64_t reported = on_disk;  // the last save known to be complete
    std::int64_t n = 0;
    while (::read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) reported = n;
    ::close(fds[0]);

    // The save after the last reported one may have completed before it could be reported.
    rt::IniFile ini(dir.path());
    ini.open(kSaveFileName);
    double first = ini.read_real(kSavedGlobals[0].section, kSavedGlobals[0].key, -1);
    for (const auto& s : kSavedGlobals) {
      ASSERT_EQ(ini.read_real(s.section, s.key, -1), first)
          << "torn file after kill " << kill << " at " << s.section;
    }
    ini.close();
    auto loaded = static_cast<std::int64_t>(first);
    if (on_disk == 0 && reported == 0 && first == -1) continue;  // nothing saved yet
    ASSERT_TRUE(loaded == reported || loaded == reported + 1)
        << "after kill " << kill << ": file holds " << loaded << ", last reported " << reported;
    if (loaded > on_disk) ++killed_after_some_save;
    on_disk = loaded;
  }
  // The loop must really have raced the saves, not only killed children before they began.
  EXPECT_GT(killed_after_some_save, 0);
}

// The whole game under a file-size limit of 0 (ulimit -f 0): every save and every analytics line
// is refused, and the run still goes to its end with the player's save as it was.
TEST(SaveDurability, UnderAFileSizeLimitOfZeroTheGameRunsOnAndKeepsItsSave) {
  testing::TempDir dir;
  dir.write("data.ini", "[SEC1]\nglobal.monedas=250\n");
  const std::string cmd = "ulimit -f 0; exec " + std::string(UPDRAFT_BINARY) +
                          " --headless --data-dir " + dir.path() + " --frames 130 >/dev/null";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(dir.read("data.ini"), "[SEC1]\nglobal.monedas=250\n");
  EXPECT_TRUE(dir.names_starting("data.ini.tmp").empty());
}

}  // namespace
}  // namespace updraft
