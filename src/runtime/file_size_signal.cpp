/*
 * Has the process ignore SIGXFSZ, set once however many threads ask.
 */
#include "runtime/file_size_signal.h"

#include <csignal>
#include <mutex>

namespace updraft::rt {

void ignore_file_size_signal() {
  static std::once_flag once;
  std::call_once(once, [] { std::signal(SIGXFSZ, SIG_IGN); });
}

}  // namespace updraft::rt
