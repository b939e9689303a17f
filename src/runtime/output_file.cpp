#include "runtime/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "runtime/file_size_signal.h"

namespace updraft::rt {

namespace {

constexpr std::size_t kBufferBytes = 64 * 1024;

[[noreturn]] void fail(const std::string& path, int error) {
  throw std::runtime_error("cannot write " + path + ": " + std::strerror(error));
}

// errno of the failure, or 0 when every byte went out. A write that stops short is tried again
// for the rest, which on a full disk or past a size limit then fails with the reason.
int write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : ENOSPC;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

bool is_regular(int fd) {
  struct stat st;
  return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

OutputFile::OutputFile(std::string path, std::string shown)
    : path_(std::move(path)), shown_(shown.empty() ? path_ : std::move(shown)) {
  ignore_file_size_signal();  // past a size limit the write fails and says so
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd_ < 0) fail(shown_, errno);
  regular_ = is_regular(fd_);
}

OutputFile::~OutputFile() {
  if (fd_ >= 0) discard();
}

void OutputFile::write(std::string_view bytes) {
  if (error_ != 0 || fd_ < 0) return;
  buffer_.append(bytes);
  if (buffer_.size() >= kBufferBytes) {
    write_out(buffer_);
    buffer_.clear();
  }
}

void OutputFile::write_out(std::string_view bytes) {
  if (error_ == 0) error_ = write_all(fd_, bytes);
}

void OutputFile::finish() {
  if (fd_ < 0) return;
  write_out(buffer_);
  buffer_.clear();
  if (error_ == 0 && regular_ && ::fsync(fd_) != 0) error_ = errno;
  if (error_ != 0) {
    const int error = error_;
    discard();
    fail(shown_, error);
  }
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) {
    const int error = errno;
    if (regular_) ::unlink(path_.c_str());
    fail(shown_, error);
  }
}

void OutputFile::discard() {
  ::close(fd_);
  fd_ = -1;
  if (regular_) ::unlink(path_.c_str());
}

void write_whole_file(const std::string& path, std::string_view bytes) {
  struct stat st;
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    OutputFile out(path);
    out.write(bytes);
    out.finish();
    return;
  }
  // The temporary file is made beside the target, so that the rename stays on one file system.
  const std::string tmp = path + ".part-" + std::to_string(::getpid());
  {
    OutputFile out(tmp, path);
    out.write(bytes);
    out.finish();
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(tmp.c_str());
    fail(path, error);
  }
}

}  // namespace updraft::rt
