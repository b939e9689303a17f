// One game owns a data folder at a time. A game takes the folder before it reads the save and
// holds it for its life; a second game on the same folder stops before it reads or writes
// anything there, so two games never save over each other's progress.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "runtime/folder_lock.h"

namespace updraft {

// The lock file in the data folder, beside data.ini.
inline constexpr const char* kLockFileName = "updraft.lock";

// Another game is running with the save in this folder.
class SaveInUse : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Takes `folder` for as long as the lock lives and removes the temporary files of saves cut short
// there. Throws SaveInUse when another game holds the folder. A folder that cannot be locked at
// all (read-only, or a file system without locks) is said on stderr and the game goes on.
std::unique_ptr<rt::FolderLock> own_save_folder(const std::string& folder);

}  // namespace updraft
