/*
 * Turns key = value text into a Config, driven by one table that ties each key's name to its
 * member. parse_config walks the lines, stores each value and marks its key as seen, then checks
 * that no key was left out. It either returns a full Config or throws; load_config adds only the
 * reading of the file.
 */
#include "state/config.h"

#include "runtime/load_error.h"
#include "runtime/text_lines.h"

namespace updraft {
namespace {

struct ConfigKey {
  const char* name;
  std::string Config::*member;
};
constexpr ConfigKey kKeys[] = {
    {"analytics_tracking_android", &Config::analytics_tracking_android},
    {"ad_interstitial_ios", &Config::ad_interstitial_ios},
    {"ad_interstitial_android", &Config::ad_interstitial_android},
    {"ad_banner_ios", &Config::ad_banner_ios},
    {"ad_banner_android", &Config::ad_banner_android},
    {"store_rate_ios", &Config::store_rate_ios},
    {"store_rate_android", &Config::store_rate_android},
    {"store_more_games_ios", &Config::store_more_games_ios},
    {"store_more_games_android", &Config::store_more_games_android},
};
// Sizes the seen flags as well, so a key added to the table becomes required without further
// changes.
constexpr size_t kKeyCount = sizeof kKeys / sizeof kKeys[0];

// Dropping the carriage return lets files with Windows line ends parse; a string of blanks gives
// an empty view.
std::string_view trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

}  // namespace

Config parse_config(std::string_view text, const std::string& file) {
  Config config;
  bool seen[kKeyCount] = {};
  std::int64_t line_no = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view raw = text.substr(0, end);
    // Without a closing newline the rest is the last line, and emptying text ends the loop.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    ++line_no;
    const std::string_view line = trim(raw);
    if (line.empty() || line.front() == '#') continue;
    // Splits at the first '=', so a value may hold more of them: "k = b=c" gives key k and value
    // b=c.
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) throw rt::LoadError(file, line_no, "expected key = value");
    const std::string key(trim(line.substr(0, eq)));
    const std::string_view value = trim(line.substr(eq + 1));
    size_t k = 0;
    while (k < kKeyCount && key != kKeys[k].name) ++k;
    if (k == kKeyCount) throw rt::LoadError(file, line_no, "unknown key " + rt::in_quotes(key));
    if (seen[k]) throw rt::LoadError(file, line_no, "key " + rt::in_quotes(key) + " given twice");
    if (value.empty())
      throw rt::LoadError(file, line_no, "key " + rt::in_quotes(key) + " has no value");
    seen[k] = true;
    config.*kKeys[k].member = std::string(value);
  }
  for (size_t k = 0; k < kKeyCount; ++k) {
    if (!seen[k]) {
      throw rt::LoadError(file, line_no + 1, "missing key '" + std::string(kKeys[k].name) + "'");
    }
  }
  return config;
}

Config load_config(const std::string& path) {
  return parse_config(rt::read_text_file(path), path);
}

}  // namespace updraft
