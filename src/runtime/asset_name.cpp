/*
 * Judges a name purely as text, part by part, and joins it to the folder only if it passes.
 */
#include "runtime/asset_name.h"

namespace updraft::rt {

bool is_confined_name(std::string_view name) {
  if (name.empty() || name.find('\\') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos) {
    return false;
  }
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = name.find('/', start);
    // With no slash left the count is huge and substr stops at the end; "a/" yields a last empty
    // part, so it fails.
    const std::string_view part = name.substr(start, slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

std::optional<std::string> asset_path(const std::string& folder, std::string_view name) {
  if (!is_confined_name(name)) return std::nullopt;
  // Joining here would give "/name", an absolute path.
  if (folder.empty()) return std::string(name);
  return folder + "/" + std::string(name);
}

}  // namespace updraft::rt
