// Runs a piece of a test in a child process under a file-size limit (ulimit -f), so that the
// limit, or a write that ends the process, cannot reach the test suite itself.
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace updraft::testing {

// Files may grow to `bytes` at most while `body` runs; body's result becomes the child's exit
// code, which is returned (-1 when the child was killed by a signal, which the test reports).
inline int run_with_file_size_limit(rlim_t bytes, const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(100);
    ::_exit(body());
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return -1;
  if (WIFSIGNALED(status)) {
    ADD_FAILURE() << "killed by signal " << WTERMSIG(status);
    return -1;
  }
  return WEXITSTATUS(status);
}

// Lifts the limit again, within the child.
inline void lift_file_size_limit() {
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = limit.rlim_max;
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

}  // namespace updraft::testing
