// A write past the process's file-size limit (ulimit -f) raises SIGXFSZ, whose default action
// ends the process. Ignored, such a write fails with EFBIG like any other refused write: a save
// or a log line is lost, never the game.
#pragma once

namespace updraft::rt {

// Ignores SIGXFSZ from now on; safe to call any number of times, from any thread.
void ignore_file_size_signal();

}  // namespace updraft::rt
