// The only web addresses the game hands to the system: plain http and https links. Anything
// else (other schemes, spaces, control characters, non-ASCII bytes) could make the system's
// opener run something other than a browser, so it is refused.
#pragma once

#include <string_view>

#include "runtime/platform.h"

namespace updraft::sdl {

// True for "http://host..." or "https://host..." (scheme in any case) made of printable ASCII
// without spaces, with a non-empty host.
bool is_web_url(std::string_view url);

// Opens accepted addresses in the browser through SDL_OpenURL (never through a shell); refused
// ones are logged and dropped.
class SdlUrlOpener : public rt::UrlOpener {
 public:
  void open(const std::string& url) override;
};

}  // namespace updraft::sdl
