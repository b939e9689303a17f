// Data files are read whole, so only a regular file of a sane size is read: a device, a pipe, a
// folder or a file past the limit stops the load at once with the file and the reason.
#include "runtime/data_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "runtime/load_error.h"
#include "runtime/text_lines.h"
#include "state/temp_dir.h"

namespace updraft::rt {
namespace {

using testing::TempDir;

std::string refusal(const std::function<void()>& read) {
  try {
    read();
  } catch (const LoadError& e) {
    return e.what();
  }
  return "(read)";
}

TEST(DataFiles, OnlyARegularFileWithinTheLimitIsRead) {
  TempDir dir;
  std::filesystem::create_symlink("/dev/zero", dir.file("zero.txt"));
  std::filesystem::create_symlink("/dev/null", dir.file("null.txt"));
  ASSERT_EQ(::mkfifo(dir.file("pipe.txt").c_str(), 0600), 0);
  std::filesystem::create_directory(dir.file("folder.txt"));
  // Sparse: a file one byte past the limit costs no disk.
  dir.write("huge.txt", "");
  std::filesystem::resize_file(dir.file("huge.txt"), kMaxTextFileBytes + 1);
  const std::string too_large = "is larger than " + std::to_string(kMaxTextFileBytes) +
                                " bytes, the most a data file may hold";
  const struct {
    const char* name;
    std::string reason;
  } cases[] = {
      {"zero.txt", "is not a regular file"}, {"null.txt", "is not a regular file"},
      {"pipe.txt", "is not a regular file"}, {"folder.txt", "is a directory, not a file"},
      {"missing.txt", "cannot open file"},   {"huge.txt", too_large},
  };
  for (const auto& c : cases) {
    const std::string path = dir.file(c.name);
    EXPECT_EQ(refusal([&] { read_text_file(path); }), path + ":0: " + c.reason);
    EXPECT_EQ(refusal([&] { read_text_lines(path); }), path + ":0: " + c.reason);
  }
}

TEST(DataFiles, TheLimitIsTheLastByteRead) {
  TempDir dir;
  dir.write("ten.txt", "0123456789");
  EXPECT_EQ(read_regular_file(dir.file("ten.txt"), 10), "0123456789");
  EXPECT_EQ(refusal([&] { read_regular_file(dir.file("ten.txt"), 9); }),
            dir.file("ten.txt") + ":0: is larger than 9 bytes, the most a data file may hold");
  dir.write("empty.txt", "");
  EXPECT_EQ(read_regular_file(dir.file("empty.txt"), 0), "");
}

TEST(DataFiles, AByteOrderMarkIsNoPartOfTheFirstLine) {
  TempDir dir;
  const struct {
    std::string text, read;
  } cases[] = {
      {"\xEF\xBB\xBFwidth 800\n", "width 800\n"},
      {"\xEF\xBB\xBF", ""},
      {"\xEF\xBB", "\xEF\xBB"},  // not a mark: the bytes stay for the reader to judge
      {"width\xEF\xBB\xBF 800\n", "width\xEF\xBB\xBF 800\n"},  // only at the start
      {"\xEF\xBB\xBF\xEF\xBB\xBF", "\xEF\xBB\xBF"},
  };
  for (const auto& c : cases) {
    dir.write("marked.txt", c.text);
    EXPECT_EQ(read_text_file(dir.file("marked.txt")), c.read) << c.text;
  }
  dir.write("marked.txt", "\xEF\xBB\xBFwidth 800\n");
  const auto lines = read_text_lines(dir.file("marked.txt"));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].words, (std::vector<std::string>{"width", "800"}));
}

// A line counter of 32 bits would wrap to a negative line past 2^31 lines.
TEST(DataFiles, LineNumbersPastTwoToThe31Stay) {
  const LoadError e("big.txt", std::int64_t{3'000'000'000}, "why");
  EXPECT_EQ(e.line(), 3'000'000'000);
  EXPECT_EQ(std::string(e.what()), "big.txt:3000000000: why");
}

}  // namespace
}  // namespace updraft::rt
