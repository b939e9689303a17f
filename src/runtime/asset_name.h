// Names of asset files that data files give (atlases, fonts, sounds) are joined to their asset
// folder here, and only here: a name must stay inside the folder, so a manifest can never make the
// game open a file elsewhere ("../../etc/passwd", "/etc/passwd").
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace updraft::rt {

// Whether `name` is a relative path inside its folder: not empty, no leading '/', no empty, "."
// or ".." component, no backslash and no NUL.
bool is_confined_name(std::string_view name);

// `folder`/`name`, or nullopt when the name could leave the folder.
std::optional<std::string> asset_path(const std::string& folder, std::string_view name);

}  // namespace updraft::rt
