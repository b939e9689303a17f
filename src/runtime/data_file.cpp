#include "runtime/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "runtime/load_error.h"

namespace updraft::rt {

namespace {

class OpenFile {
 public:
  explicit OpenFile(int fd) : fd_(fd) {}
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

std::string too_large(std::size_t max_bytes) {
  return "is larger than " + std::to_string(max_bytes) + " bytes, the most a data file may hold";
}

}  // namespace

std::string read_regular_file(const std::string& path, std::size_t max_bytes) {
  // Without O_NONBLOCK, opening a pipe waits for a writer that may never come; what is opened is
  // judged by fstat on the descriptor itself, so the name cannot be swapped after the check.
  const OpenFile file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.fd() < 0) throw LoadError(path, 0, "cannot open file");
  struct stat st {};
  if (::fstat(file.fd(), &st) != 0) throw LoadError(path, 0, "cannot read file");
  if (S_ISDIR(st.st_mode)) throw LoadError(path, 0, "is a directory, not a file");
  if (!S_ISREG(st.st_mode)) throw LoadError(path, 0, "is not a regular file");
  if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > max_bytes)
    throw LoadError(path, 0, too_large(max_bytes));
  // The file may grow while it is read: one byte past the limit shows that it did.
  std::string bytes(static_cast<std::size_t>(st.st_size) + 1, '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(file.fd(), bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw LoadError(path, 0, "cannot read file");
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
    if (got > max_bytes) throw LoadError(path, 0, too_large(max_bytes));
    if (got == bytes.size()) bytes.resize(std::min(bytes.size() * 2, max_bytes + 1));
  }
  bytes.resize(got);
  return bytes;
}

}  // namespace updraft::rt
