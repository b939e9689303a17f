// The game's languages, in index order: language index i + 1 is the one whose device language
// code is kLanguageCodes[i]. Index 0 is none. The label table has a row for each, in this order,
// and the languages button a badge for each.
#pragma once

#include <iterator>

namespace updraft {

inline constexpr const char* kLanguageCodes[] = {
    "en", "es", "fr", "de", "it", "pt", "tr", "ru", "ms", "ja", "zh",
    "da", "no", "pl", "sv", "id", "vi", "ar", "ko", "th", "hi", "fa",
};
inline constexpr int kLanguageCount = static_cast<int>(std::size(kLanguageCodes));

}  // namespace updraft
