#include "runtime/load_error.h"

#include <cstdio>

namespace updraft::rt {

namespace {

constexpr std::size_t kMaxQuoted = 64;

bool continuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 character at the start of `s`, or 0 when there is none
// there (a stray continuation byte, an overlong form, a surrogate, a character cut short).
std::size_t utf8_character(std::string_view s) {
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = b(0);
  std::size_t n = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  }
  if (n == 0 || s.size() < n || b(1) < low || b(1) > high) return 0;
  for (std::size_t i = 2; i < n; ++i) {
    if (!continuation(b(i))) return 0;
  }
  return n;
}

std::string printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
      ++i;
    } else if (const std::size_t n = c >= 0x80 ? utf8_character(text.substr(i)) : 0; n > 0) {
      out.append(text.substr(i, n));
      i += n;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
      ++i;
    }
  }
  return out;
}

}  // namespace

// Built by appending: GCC 12 at -O3 warns (-Wrestrict) on "'" + std::string(...) chains.
std::string in_quotes(std::string_view text) {
  std::string quoted = "'";
  if (text.size() <= kMaxQuoted) return quoted.append(printable(text)).append("'");
  // The cut steps back to the start of a character, so that one is not shown as broken bytes.
  std::size_t cut = kMaxQuoted;
  while (cut > kMaxQuoted - 3 && continuation(static_cast<unsigned char>(text[cut]))) --cut;
  return quoted.append(printable(text.substr(0, cut)))
      .append("...' (")
      .append(std::to_string(text.size()))
      .append(" bytes)");
}

}  // namespace updraft::rt
