// One process at a time in a folder: an advisory lock (flock) on a lock file in it, taken without
// waiting and held for as long as the FolderLock lives. The system lets it go when the process
// ends, however it ends, so a killed owner never leaves the folder locked. The lock file itself
// stays: removing it would let a newcomer lock a new file while an older process holds the old.
#pragma once

#include <string>

namespace updraft::rt {

class FolderLock {
 public:
  enum class State {
    Held,         // this process owns the folder
    Busy,         // another process holds the lock
    Unavailable,  // the lock file could not be made or locked (a read-only folder...)
  };

  // Tries to take the lock on `folder`/`file`.
  FolderLock(const std::string& folder, const std::string& file);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  State state() const { return state_; }
  const std::string& path() const { return path_; }
  // Why the lock is Unavailable (the system's words), else empty.
  const std::string& error() const { return error_; }

 private:
  std::string path_;
  int fd_ = -1;
  State state_ = State::Unavailable;
  std::string error_;
};

}  // namespace updraft::rt
