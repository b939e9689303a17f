/*
 * Reads the running program's folder from the system, searches candidate folders in the order
 * given and words such a list for a message.
 */
#include "runtime/program_folder.h"

namespace updraft::rt {

namespace fs = std::filesystem;

fs::path program_folder() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe.parent_path();
}

std::optional<fs::path> first_folder_holding(const std::vector<fs::path>& folders,
                                             const fs::path& inside) {
  for (const fs::path& folder : folders) {
    std::error_code ec;
    // Passing ec makes a missing or unreadable folder count as not holding the file, so the search
    // goes on instead of throwing.
    if (fs::is_regular_file(folder / inside, ec)) return folder.lexically_normal();
  }
  return std::nullopt;
}

std::string folder_list(const std::vector<fs::path>& folders) {
  std::string list;
  for (const fs::path& folder : folders) {
    if (!list.empty()) list += ", ";
    // Appended piece by piece: GCC 12 at -O3 warns (-Wrestrict) on "'" + std::string chains.
    list.append("'").append(folder.lexically_normal().string()).append("'");
  }
  return list;
}

}  // namespace updraft::rt
