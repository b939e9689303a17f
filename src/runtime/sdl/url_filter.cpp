/*
 * Decides whether an address may reach the system's opener, and opens it if so. SdlUrlOpener
 * passes each address through is_web_url first, and a refused one is logged by its length alone,
 * its text left out.
 */
#include "runtime/sdl/url_filter.h"

#include <SDL.h>

#include <cctype>
#include <string>

namespace updraft::sdl {

namespace {

bool starts_with_nocase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    // Only s is lowered, so prefix must be given in lower case; the cast keeps negative chars out
    // of tolower.
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool is_web_url(std::string_view url) {
  for (const char c : url) {
    const auto b = static_cast<unsigned char>(c);
    if (b <= 0x20 || b >= 0x7f) return false;
  }
  std::string_view rest;
  if (starts_with_nocase(url, "https://")) {
    rest = url.substr(8);
  } else if (starts_with_nocase(url, "http://")) {
    rest = url.substr(7);
  } else {
    return false;
  }
  return !rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#' &&
         rest.front() != '@' && rest.front() != ':';
}

void SdlUrlOpener::open(const std::string& url) {
  if (!is_web_url(url)) {
    SDL_Log("updraft: refused to open a web address that is not plain http(s): %zu bytes",
            url.size());
    return;
  }
  if (SDL_OpenURL(url.c_str()) != 0)
    SDL_Log("updraft: could not open %s: %s", url.c_str(), SDL_GetError());
}

}  // namespace updraft::sdl
