// Which writing system a text is in, so the renderer can pick the font file that holds its
// letters and tell the shaper how to lay them out. A label is in one script plus ASCII digits
// and punctuation, so the first letter that belongs to a script decides for the whole text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace updraft::sdl {

struct TextScript {
  const char* font_group;  // the script column of assets/fonts/fonts.txt
  const char* hb_script;   // ISO 15924 tag for the shaper
  bool rtl;                // laid out right to left
  bool break_anywhere;     // lines may break between letters where no space fits
};

// The script of the text's first letter outside ASCII; Latin when there is none.
TextScript detect_script(std::string_view utf8);

// The code points of a UTF-8 text; a malformed byte reads as U+FFFD.
std::vector<char32_t> decode_utf8(std::string_view utf8);

// Byte length of the UTF-8 sequence that starts with `lead` (1 for a malformed lead byte).
size_t utf8_length(unsigned char lead);

// Whether a line may break between two letters of a word, in scripts that allow it: never
// before a mark that joins the letter before it (Thai vowels and tones, Devanagari signs,
// diacritics), nor after a Thai vowel written before its consonant.
bool can_break_between(char32_t before, char32_t after);

}  // namespace updraft::sdl
