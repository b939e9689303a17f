/*
 * Locks a data folder and lets the lock's state decide how the game goes on: clear leftover
 * temporaries, stop with an exception, or warn and continue.
 */
#include "app/save_folder.h"

#include <iostream>

#include "runtime/ini_file.h"
#include "state/save.h"

namespace updraft {

std::unique_ptr<rt::FolderLock> own_save_folder(const std::string& folder) {
  auto lock = std::make_unique<rt::FolderLock>(folder, kLockFileName);
  switch (lock->state()) {
    case rt::FolderLock::State::Held:
      // Only the owner may: another game's save could be under way in one of them.
      rt::remove_stray_temporaries(folder, kSaveFileName);
      break;
    case rt::FolderLock::State::Busy:
      throw SaveInUse("the game is already running with the save in " + folder +
                      "; this one stops without touching it (close the other first)");
    case rt::FolderLock::State::Unavailable:
      std::cerr << "updraft: " << lock->path() << " could not be locked (" << lock->error()
                << "); the game goes on without knowing whether another runs with this save\n";
      break;
  }
  // An Unavailable lock is returned too, so a result does not prove that the folder is owned;
  // state() tells.
  return lock;
}

}  // namespace updraft
