// Finding a program's own files from where the program itself lies, so that a game moved to
// another folder or installed under any prefix still finds its data.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace updraft::rt {

// The folder of the running executable (from /proc/self/exe, so symlinks to the program are
// followed); empty when the system does not say.
std::filesystem::path program_folder();

// The first of `folders` that holds the regular file `inside` (a path relative to the folder),
// made lexically normal; nullopt when none does.
std::optional<std::filesystem::path> first_folder_holding(
    const std::vector<std::filesystem::path>& folders, const std::filesystem::path& inside);

// The folders as a message lists them: quoted, one after the other, separated by commas.
std::string folder_list(const std::vector<std::filesystem::path>& folders);

}  // namespace updraft::rt
