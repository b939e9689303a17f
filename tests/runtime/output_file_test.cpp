// Files written for the user say when a write failed, and never leave a cut file behind.
#include "runtime/output_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "state/temp_dir.h"
#include "support/size_limit.h"

namespace updraft::rt {
namespace {

using updraft::testing::run_with_file_size_limit;
using updraft::testing::TempDir;

std::string failure(const std::function<void()>& write) {
  try {
    write();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

// A device that takes no bytes: the error names it and the reason, and the device stays.
TEST(OutputFile, AWriteToAFullDeviceFailsWithItsReason) {
  const std::string streamed = failure([] {
    OutputFile out("/dev/full");
    out.write("# replay seed 1\n");
    out.finish();
  });
  EXPECT_EQ(streamed, "cannot write /dev/full: No space left on device");
  EXPECT_EQ(failure([] { write_whole_file("/dev/full", "PNG"); }), streamed);
  EXPECT_TRUE(std::filesystem::exists("/dev/full"));
}

// Past a file-size limit, each way of writing fails (exit code 0 in the child), and leaves the
// old file, or none, never a cut one nor a temporary one.
TEST(OutputFile, AWritePastTheSizeLimitFailsAndLeavesNoCutFile) {
  const std::string big(100'000, 'x');
  struct Case {
    const char* what;
    std::function<void(const std::string& path)> write;
    const char* before;  // the file's text before, or null when there is none
  } cases[] = {
      {"streamed",
       [&](const std::string& path) {
         OutputFile out(path);
         for (int i = 0; i < 10; ++i) out.write(big);
         out.finish();
       },
       nullptr},
      {"streamed, never finished",
       [&](const std::string& path) {
         OutputFile out(path);
         out.write(big);
         throw std::runtime_error("the game stopped");
       },
       nullptr},
      {"whole, new", [&](const std::string& path) { write_whole_file(path, big); }, nullptr},
      {"whole, over an old file", [&](const std::string& path) { write_whole_file(path, big); },
       "old"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    if (c.before) dir.write("out", c.before);
    const int code = run_with_file_size_limit(4096, [&] {
      try {
        c.write(dir.file("out"));
      } catch (const std::runtime_error&) {
        return 0;
      }
      return 1;
    });
    EXPECT_EQ(code, 0) << c.what;
    if (c.before) {
      EXPECT_EQ(dir.read("out"), c.before) << c.what;
    } else {
      EXPECT_FALSE(dir.exists("out")) << c.what;
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), c.before ? 1 : 0)
        << c.what << ": a temporary file stayed";
  }
}

TEST(OutputFile, AWholeFileReplacesTheOldOne) {
  TempDir dir;
  dir.write("out", "old and longer");
  write_whole_file(dir.file("out"), "new");
  EXPECT_EQ(dir.read("out"), "new");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

}  // namespace
}  // namespace updraft::rt
