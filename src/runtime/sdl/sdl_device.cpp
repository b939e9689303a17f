/*
 * Settles the device's language once, at construction: a given locale is kept word for word,
 * otherwise the first entry of SDL's preferred list is reduced to a two-letter code, with "en" as
 * the fallback.
 */
#include "runtime/sdl/sdl_device.h"

#include <SDL.h>

#include <cctype>

namespace updraft::sdl {

std::string language_of_locale(const char* locale) {
  if (!locale) return "en";
  std::string code;
  for (const char* p = locale; *p && std::isalpha(static_cast<unsigned char>(*p)); ++p) {
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
  }
  // A longer code such as "fil" gives "en" rather than its first two letters.
  return code.size() == 2 ? code : "en";
}

SdlDevice::SdlDevice(const std::string& locale) {
  if (!locale.empty()) {
    language_ = locale;
    return;
  }
  language_ = "en";
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    language_ = language_of_locale(locales[0].language);
    SDL_free(locales);
  }
}

}  // namespace updraft::sdl
