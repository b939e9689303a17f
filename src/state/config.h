// The game's configuration values: the analytics tracking identifier for Android, the four ad
// unit identifiers and the four store addresses. They live in one file, assets/config/game.cfg,
// read once at start-up into GameState::config.
//
// Format: one "key = value" a line; blank lines and lines starting with '#' are ignored; the value
// runs to the end of the line, trimmed. Every key below must appear exactly once.
#pragma once

#include <string>
#include <string_view>

namespace updraft {

struct Config {
  std::string analytics_tracking_android;
  std::string ad_interstitial_ios;
  std::string ad_interstitial_android;
  std::string ad_banner_ios;
  std::string ad_banner_android;
  std::string store_rate_ios;  // this game's own page
  std::string store_rate_android;
  std::string store_more_games_ios;  // the developer's page
  std::string store_more_games_android;
};

inline constexpr const char* kConfigFile = "config/game.cfg";  // under the asset folder

// Throws rt::LoadError (file, line, reason) on a line without '=', an empty value, an unknown or
// repeated key, or a missing key (reported at the line after the last).
Config parse_config(std::string_view text, const std::string& file);
// Reads the file; an unreadable file is a LoadError at line 0.
Config load_config(const std::string& path);

}  // namespace updraft
