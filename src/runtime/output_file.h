// Files the game writes for the user (a recording, a screenshot) whose every write is checked: a
// full disk, a file-size limit or a device that refuses the bytes is an error with its reason,
// and the cut file is removed rather than left to pass for a whole one.
#pragma once

#include <string>
#include <string_view>

namespace updraft::rt {

// A file written piece by piece, buffered. Writes only remember a failure; finish() reports it.
class OutputFile {
 public:
  // Creates or empties `path`; throws std::runtime_error naming it when it cannot be opened.
  // Messages name the file `shown`, when given, instead of `path`.
  explicit OutputFile(std::string path, std::string shown = "");
  ~OutputFile();  // a file never finished is closed and, if it is a regular file, removed
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void write(std::string_view bytes);
  // Writes out the buffer, syncs a regular file to the disk and closes it. Throws
  // std::runtime_error ("cannot write PATH: No space left on device") when any write so far, the
  // sync or the close failed, after removing the regular file. Only the first call does anything.
  void finish();
  const std::string& path() const { return path_; }

 private:
  void write_out(std::string_view bytes);
  void discard();

  std::string path_, shown_;
  std::string buffer_;
  int fd_ = -1;
  int error_ = 0;  // errno of the first failure
  bool regular_ = false;
};

// Replaces `path` with `bytes` as one whole: they go to a temporary file in the same folder,
// which is synced and renamed over `path` only when all of it was written, so a failed write
// leaves the old file or none, never a cut one. A path that exists and is not a regular file
// (/dev/stdout, /dev/full) is written to directly. Throws std::runtime_error as finish() does.
void write_whole_file(const std::string& path, std::string_view bytes);

}  // namespace updraft::rt
