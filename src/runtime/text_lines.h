// Splitting the line-based data files (sprites, scenes, paths) into words, with # comments.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace updraft::rt {

struct TextLine {
  std::int64_t number = 0;
  std::vector<std::string> words;
};

// Reads a whole file as text, without the UTF-8 byte order mark it may start with. Throws
// LoadError (line 0) when the file cannot be read, is no regular file or is larger than
// kMaxTextFileBytes.
std::string read_text_file(const std::string& path);

// Reads a whole file into lines of whitespace-separated words, dropping blank lines and comments.
// Throws LoadError when the file cannot be read.
std::vector<TextLine> read_text_lines(const std::string& path);
std::vector<TextLine> split_text_lines(std::string_view text);

// Parses a finite real; nullopt for anything else (text, NaN, infinity, trailing characters).
std::optional<double> parse_real(std::string_view word);

}  // namespace updraft::rt
