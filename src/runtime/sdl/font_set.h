// The three game fonts as SDL_ttf fonts: font_12, font_20 and font_30 are one file per script
// (assets/fonts/fonts.txt says which) opened at 12, 20 and 30 pixels times the output scale,
// so text stays sharp on a large or high-DPI window. Files open the first time a text needs
// them: start-up waits only for the fonts of the first screen.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "runtime/draw_list.h"
#include "runtime/sdl/text_script.h"

typedef struct _TTF_Font TTF_Font;

namespace updraft::sdl {

// Pixel height of a game font at scale 1.
int font_pixels(rt::FontId font);

class FontSet {
 public:
  // Reads <font_dir>/fonts.txt (lines "script file languages..."; '#' starts a comment).
  // A missing table leaves every script on ui-latin.ttf. Throws LoadError (file, line, reason)
  // for a table that is no regular file or too large to read, and for a file name that reaches
  // outside the font folder.
  explicit FontSet(std::string font_dir);
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  // The font for texts of `script` at `pixels`, set up to shape that script in its direction;
  // null when the file cannot be opened (the text is then not drawn).
  TTF_Font* font(const TextScript& script, int pixels);
  // The file that serves a script group ("latin", "arabic"...).
  std::string file_of(const std::string& group) const;

 private:
  const std::string* file_bytes(const std::string& file);
  std::string dir_;
  std::map<std::string, std::string> files_;  // script group -> file name
  // Each font file's bytes, read once and kept for as long as the set, whose destructor closes
  // the fonts that read from them; empty when the file could not be read.
  std::map<std::string, std::string> bytes_;
  std::map<std::pair<std::string, int>, TTF_Font*> open_;
};

}  // namespace updraft::sdl
