/*
 * Decodes UTF-8 and sorts code points by script, which decides the font and the line breaking of a
 * text. detect_script() goes by the first character found in a listed range, so later scripts in a
 * mixed text do not count. can_break_between() judges a pair of code points on its own, without
 * the rest of the text.
 */
#include "runtime/sdl/text_script.h"

#include <array>

namespace updraft::sdl {

namespace {

struct ScriptRange {
  char32_t first, last;
  TextScript script;
};

constexpr TextScript kLatin{"latin", "Latn", false, false};
constexpr TextScript kCyrillic{"latin", "Cyrl", false, false};
constexpr TextScript kArabic{"arabic", "Arab", true, false};
constexpr TextScript kDevanagari{"devanagari", "Deva", false, false};
constexpr TextScript kThai{"thai", "Thai", false, true};
constexpr TextScript kHan{"cjk", "Hani", false, true};
constexpr TextScript kKana{"cjk", "Hira", false, true};
constexpr TextScript kHangul{"cjk", "Hang", false, true};

// Korean writes spaces between words, but may still break a word that is wider than a line.
constexpr std::array kRanges{
    ScriptRange{0x0400, 0x052f, kCyrillic},   ScriptRange{0x0600, 0x06ff, kArabic},
    ScriptRange{0x0750, 0x077f, kArabic},     ScriptRange{0x08a0, 0x08ff, kArabic},
    ScriptRange{0xfb50, 0xfdff, kArabic},     ScriptRange{0xfe70, 0xfeff, kArabic},
    ScriptRange{0x0900, 0x097f, kDevanagari}, ScriptRange{0x0e00, 0x0e7f, kThai},
    ScriptRange{0x1100, 0x11ff, kHangul},     ScriptRange{0x3130, 0x318f, kHangul},
    ScriptRange{0xac00, 0xd7af, kHangul},     ScriptRange{0x3040, 0x30ff, kKana},
    ScriptRange{0x3000, 0x303f, kHan},        ScriptRange{0x3400, 0x4dbf, kHan},
    ScriptRange{0x4e00, 0x9fff, kHan},        ScriptRange{0xff00, 0xffef, kHan},
};

}  // namespace

// A continuation byte or an invalid lead counts as 1, so a scan moves on past it.
size_t utf8_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xe0) == 0xc0) return 2;
  if ((lead & 0xf0) == 0xe0) return 3;
  if ((lead & 0xf8) == 0xf0) return 4;
  return 1;
}

std::vector<char32_t> decode_utf8(std::string_view s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size();) {
    const auto lead = static_cast<unsigned char>(s[i]);
    const size_t n = utf8_length(lead);
    // A length of 1 covers both ASCII and stray bytes, hence the second look at the lead. A
    // sequence cut off by the end of the text gives U+FFFD for each of its bytes.
    if (n == 1 || i + n > s.size()) {
      out.push_back(lead < 0x80 ? lead : 0xfffd);
      ++i;
      continue;
    }
    // The mask keeps the lead's payload bits, four of them for n = 3: E4 B8 AD starts as 4,
    // becomes 0x138 and ends as U+4E2D.
    char32_t c = lead & (0x7f >> n);
    bool ok = true;
    for (size_t k = 1; k < n; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      ok = ok && (b & 0xc0) == 0x80;
      c = (c << 6) | (b & 0x3f);
    }
    out.push_back(ok ? c : 0xfffd);
    // After a malformed sequence only the lead is skipped, so an ASCII letter behind it is still
    // decoded.
    i += ok ? n : 1;
  }
  return out;
}

TextScript detect_script(std::string_view utf8) {
  for (const char32_t c : decode_utf8(utf8)) {
    // ASCII decides nothing: "OK" followed by Thai letters is Thai. Accented Latin letters match
    // no range and are passed over too.
    if (c < 0x80) continue;
    for (const auto& r : kRanges) {
      if (c >= r.first && c <= r.last) return r.script;
    }
  }
  return kLatin;
}

namespace {

// Combining marks, vowel signs and zero-width joiners belong to the character before them; a line
// starting with one would tear it from its base.
bool joins_previous(char32_t c) {
  return (c >= 0x0300 && c <= 0x036f) || (c >= 0x064b && c <= 0x065f) || c == 0x0670 ||
         (c >= 0x0900 && c <= 0x0903) || (c >= 0x093a && c <= 0x094f) ||
         (c >= 0x0951 && c <= 0x0957) || (c >= 0x0962 && c <= 0x0963) || c == 0x0e31 ||
         (c >= 0x0e34 && c <= 0x0e3a) || (c >= 0x0e47 && c <= 0x0e4e) || c == 0x200c ||
         c == 0x200d || c == 0x0e33 || c == 0x0e45;
}

}  // namespace

bool can_break_between(char32_t before, char32_t after) {
  // These Thai vowels are written before their consonant, so the break is barred after them.
  // U+200D binds on both sides, U+200C only to what precedes it.
  const bool thai_leading_vowel = before >= 0x0e40 && before <= 0x0e44;
  return !joins_previous(after) && !thai_leading_vowel && before != 0x200d;
}

}  // namespace updraft::sdl
