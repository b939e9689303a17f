// A try running in a forked copy of the planner, the game included: it flies on from the running
// game and writes back one number. A copy costs only the frames it flies, and the game is
// deterministic, so a plan is the same on every run and machine.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <limits>
#include <stdexcept>

namespace updraft {

struct Probe {
  pid_t pid;
  int fd;
};

template <class F>
Probe start_probe(F try_it) {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    close(fds[0]);
    const double v = try_it();
    const bool sent = write(fds[1], &v, sizeof v) == static_cast<ssize_t>(sizeof v);
    _exit(sent ? 0 : 1);  // no exit handlers, no flushing of the parent's buffers
  }
  close(fds[1]);
  return {pid, fds[0]};
}

// The try's number; minus infinity when the copy died without writing it.
inline double finish_probe(const Probe& p) {
  double v = -std::numeric_limits<double>::infinity();
  if (read(p.fd, &v, sizeof v) != static_cast<ssize_t>(sizeof v)) {
    v = -std::numeric_limits<double>::infinity();
  }
  close(p.fd);
  waitpid(p.pid, nullptr, 0);
  return v;
}

}  // namespace updraft
