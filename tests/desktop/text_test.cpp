// Texts on the real renderer path: every label in every language has all its letters in the
// font its script picks, right-to-left scripts come out right to left, lines break as they
// should, and the script of a text picks the right font.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>

#include "desktop/offscreen.h"
#include "i18n/labels.h"
#include "runtime/load_error.h"
#include "runtime/sdl/font_set.h"
#include "runtime/sdl/letterbox.h"
#include "runtime/sdl/text_cache.h"
#include "runtime/sdl/text_script.h"
#include "runtime/sdl/text_wrap.h"

namespace updraft::sdl {
namespace {

const std::string kFontDir = std::string(UPDRAFT_DEFAULT_ASSET_DIR) + "/fonts";

class Fonts : public ::testing::Test {
 protected:
  MediaLibraries media;
  FontSet fonts{kFontDir};
};

// Letters the shaper writes with other glyphs than their own: HarfBuzz splits Thai SARA AM
// into NIKHAHIT and SARA AA, so a Thai font needs those too.
const std::map<char32_t, std::vector<char32_t>> kShaperParts = {{0x0e33, {0x0e4d, 0x0e32}}};

TEST_F(Fonts, EveryLabelOfEveryLanguageHasAllItsGlyphsInEachFont) {
  const LabelTable labels = load_labels(UPDRAFT_DEFAULT_ASSET_DIR);
  for (const rt::FontId id : {rt::FontId::font_12, rt::FontId::font_20, rt::FontId::font_30}) {
    for (int row = 1; row <= kLabelLanguageCount; ++row) {
      for (size_t k = 0; k < kLabelKeyCount; ++k) {
        // The result screens draw their titles with "!" after them.
        const std::string text = labels.text(static_cast<LabelKey>(k), row) + "!";
        const TextScript script = detect_script(text);
        TTF_Font* font = fonts.font(script, font_pixels(id));
        ASSERT_NE(font, nullptr) << fonts.file_of(script.font_group);
        for (const char32_t c : decode_utf8(text)) {
          std::vector<char32_t> needed{c};
          if (const auto it = kShaperParts.find(c); it != kShaperParts.end()) {
            needed.insert(needed.end(), it->second.begin(), it->second.end());
          }
          for (const char32_t g : needed) {
            EXPECT_TRUE(TTF_GlyphIsProvided32(font, g))
                << labels.language_name(row) << " " << label_key_name(static_cast<LabelKey>(k))
                << ": U+" << std::hex << static_cast<uint32_t>(g) << " missing from "
                << fonts.file_of(script.font_group);
          }
        }
      }
    }
  }
}

// Alpha of the surface's pixel; the line surfaces are 32-bit.
uint8_t alpha_at(SDL_Surface* s, int x, int y) {
  const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
  Uint8 r, g, b, a;
  SDL_GetRGBA(reinterpret_cast<const uint32_t*>(row)[x], s->format, &r, &g, &b, &a);
  return a;
}

// How far the word's ink differs from the line's ink where the word is laid at column `at`.
double mismatch(SDL_Surface* line, SDL_Surface* word, int at) {
  double sum = 0;
  const int h = std::min(line->h, word->h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < word->w; ++x) {
      sum += std::abs(alpha_at(line, at + x, y) - alpha_at(word, x, y));
    }
  }
  return sum;
}

TEST_F(Fonts, ArabicAndPersianRunRightToLeft) {
  // The first word of a two-word label, shaped alone, must be the line's right end.
  for (const char* label : {"انتهت اللعبة", "سطح کامل"}) {
    const std::string text = label;
    const std::string first_word = text.substr(0, text.find(' '));
    const TextScript script = detect_script(text);
    ASSERT_TRUE(script.rtl);
    TTF_Font* font = fonts.font(script, 30);
    SDL_Surface* line = render_line_surface(font, text);
    SDL_Surface* word = render_line_surface(font, first_word);
    ASSERT_TRUE(line && word);
    ASSERT_LT(word->w, line->w);
    const double at_right = mismatch(line, word, line->w - word->w);
    const double at_left = mismatch(line, word, 0);
    EXPECT_LT(at_right * 4, at_left) << label;
    SDL_FreeSurface(line);
    SDL_FreeSurface(word);
  }
}

TEST(Script, TheFirstLetterOutsideAsciiPicksTheFontAndTheShaping) {
  struct Case {
    const char* text;
    const char* group;
    const char* hb;
    bool rtl, anywhere;
  } cases[] = {
      {"Tap to start", "latin", "Latn", false, false},
      {"123 !", "latin", "Latn", false, false},
      {"Sélection de l'aéronef", "latin", "Latn", false, false},
      {"Нажмите, чтобы начать", "latin", "Cyrl", false, false},
      {"أكمل المستوى!", "arabic", "Arab", true, false},
      {"سطح را انتخاب کنید", "arabic", "Arab", true, false},
      {"स्तर चुनें", "devanagari", "Deva", false, false},
      {"แตะเพื่อเริ่มต้น", "thai", "Thai", false, true},
      {"開始するにはタップして", "cjk", "Hani", false, true},
      {"ゲームオーバー", "cjk", "Hira", false, true},
      {"시작 탭", "cjk", "Hang", false, true},
  };
  for (const Case& c : cases) {
    const TextScript s = detect_script(c.text);
    EXPECT_STREQ(s.font_group, c.group) << c.text;
    EXPECT_STREQ(s.hb_script, c.hb) << c.text;
    EXPECT_EQ(s.rtl, c.rtl) << c.text;
    EXPECT_EQ(s.break_anywhere, c.anywhere) << c.text;
  }
}

// Every character is 10 px wide, so widths are easy to reason about.
double ten_per_letter(std::string_view s) {
  return 10.0 * static_cast<double>(decode_utf8(s).size());
}

TEST(Wrap, LinesBreakAtSpacesAndOnlyUnspacedScriptsBreakInsideWords) {
  struct Case {
    const char* text;
    double wrap;
    bool anywhere;
    std::vector<std::string> lines;
  } cases[] = {
      {"Tap to start", -1, false, {"Tap to start"}},
      {"Tap to start", 1000, false, {"Tap to start"}},
      {"Tap to start", 60, false, {"Tap to", "start"}},
      {"Tap to start", 59, false, {"Tap", "to", "start"}},
      // A word wider than the line stays whole in a spaced script.
      {"Flugzeugauswahl", 50, false, {"Flugzeugauswahl"}},
      {"one\ntwo three", 70, false, {"one", "two", "three"}},
      {"a\n\nb", -1, false, {"a", "", "b"}},
      {"点击开始", 20, true, {"点击", "开始"}},
      {"点击开始", 30, true, {"点击开", "始"}},
      // Thai marks stay with their letter: ทำ is two code points but one place to break.
      {"ทำซ้ำ", 20, true, {"ทำ", "ซ้ำ"}},
      {"เลือก", 10, true, {"เลื", "อ", "ก"}},
      {"시작 탭", 30, true, {"시작", "탭"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wrap_lines(c.text, c.wrap, c.anywhere, ten_per_letter), c.lines)
        << c.text << " at " << c.wrap;
  }
}

// Past its bounds nothing is laid out: lines beyond the count are dropped, and a line or word
// beyond the bytes is cut where a character starts.
TEST(Wrap, NothingPastTheBoundsIsLaidOut) {
  const size_t any = std::numeric_limits<size_t>::max();
  struct Case {
    const char* text;
    double wrap;
    bool anywhere;
    WrapBounds bounds;
    std::vector<std::string> lines;
  } cases[] = {
      {"a b c d e", 10, false, {2, any}, {"a", "b"}},
      {"one\ntwo\nthree", -1, false, {2, any}, {"one", "two"}},
      {"one\n\n\nfour", 30, false, {2, any}, {"one", ""}},
      {"a b c", 10, false, {0, any}, {}},
      {"abcdefgh", -1, false, {any, 3}, {"abc"}},
      {"点击开始", -1, true, {any, 4}, {"点"}},
      {"点击开始", 1000, true, {any, 7}, {"点击", "开始"}},
      {"Flugzeugauswahl ab", 50, false, {any, 5}, {"Flugz", "ab"}},
      {"aa bb cc", 1000, false, {any, 5}, {"aa bb", "cc"}},
      {"点击开始点击开始", 20, true, {2, any}, {"点击", "开始"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wrap_lines(c.text, c.wrap, c.anywhere, ten_per_letter, c.bounds), c.lines)
        << c.text << " at " << c.wrap;
  }
}

// What a wrap costs is bounded by the box: a label of a million words measures no more text
// than one of a thousand, in a spaced script and in one that breaks between letters.
TEST(Wrap, TheTextMeasuredDoesNotGrowWithTheText) {
  for (const char* word : {"word ", "点击开始"}) {
    std::vector<size_t> measured;
    for (const size_t words : {1'000, 1'000'000}) {
      std::string text;
      for (size_t i = 0; i < words; ++i) text += word;
      size_t bytes = 0;
      const MeasureText counting = [&](std::string_view s) {
        bytes += s.size();
        return ten_per_letter(s);
      };
      const auto lines = wrap_lines(text, 200, word[0] != 'w', counting, WrapBounds{40, 400});
      EXPECT_EQ(lines.size(), 40u) << word;
      measured.push_back(bytes);
    }
    EXPECT_EQ(measured[0], measured[1]) << word;
  }
}

// A label far longer than the screen renders only the lines that the screen can show.
TEST_F(Fonts, ALongLabelRendersOnlyWhatTheScreenShows) {
  Canvas canvas(kScreenWidth, kScreenHeight);
  TextCache cache(canvas.renderer(), fonts);
  std::string label;
  for (int i = 0; i < 3000; ++i) label += "word ";
  for (const double line_sep : {-1.0, 0.0}) {
    const TextBlock& block = cache.get(rt::FontId::font_20, label, 200, line_sep, 1);
    EXPECT_LE(block.lines.size(), 100u) << line_sep;
    EXPECT_LE(block.height, kScreenHeight + 2 * std::max(1.0, block.line_skip) + 30) << line_sep;
    EXPECT_GT(block.lines.size(), 20u) << line_sep;
  }
}

// A font table may not name a file outside the font folder: loading it stops with the line.
TEST(FontTable, AFileOutsideTheFontFolderStopsTheLoad) {
  const std::string dir = ::testing::TempDir() + "font_table";
  std::filesystem::create_directories(dir);
  for (const char* file : {"../ui-latin.ttf", "/etc/passwd", "fonts/../../x.ttf"}) {
    std::ofstream(dir + "/fonts.txt")
        << "# script file\nlatin ui-latin.ttf 1\narabic " << file << " 18\n";
    try {
      FontSet fonts(dir);
      ADD_FAILURE() << "loaded " << file;
    } catch (const rt::LoadError& e) {
      EXPECT_EQ(std::string(e.what()),
                dir + "/fonts.txt:3: font file '" + file + "' must lie inside the font folder");
    }
  }
}

// Without a table every script takes the default font; a table that is a device or a pipe would
// read until memory runs out or wait for good, and stops the load instead.
TEST(FontTable, OnlyARegularFileIsReadAsTheTable) {
  const std::string dir = ::testing::TempDir() + "font_table_kinds";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  EXPECT_EQ(FontSet(dir).file_of("arabic"), "ui-latin.ttf");
  std::filesystem::create_symlink("/dev/zero", dir + "/fonts.txt");
  try {
    FontSet fonts(dir);
    ADD_FAILURE() << "read /dev/zero as a font table";
  } catch (const rt::LoadError& e) {
    EXPECT_EQ(std::string(e.what()), dir + "/fonts.txt:0: is not a regular file");
  }
  std::filesystem::remove_all(dir);
}

TEST(FontTable, OnlyARegularFileIsOpenedAsAFont) {
  namespace fs = std::filesystem;
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  const std::string dir = ::testing::TempDir() + "font_file_kinds";
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir + "/fonts.txt") << "latin ui-latin.ttf 1\narabic pipe.ttf 18\n"
                                    << "thai zero.ttf 20\ncjk folder.ttf 10\n";
  fs::copy_file(kFontDir + "/ui-latin.ttf", dir + "/ui-latin.ttf");
  ASSERT_EQ(::mkfifo((dir + "/pipe.ttf").c_str(), 0600), 0);  // no writer: a read blocks
  fs::create_symlink("/dev/zero", dir + "/zero.ttf");
  fs::create_directory(dir + "/folder.ttf");
  {
    FontSet fonts(dir);
    EXPECT_NE(fonts.font(detect_script("Play"), 20), nullptr);
    for (const char* text :
         {"\u0627\u0644\u0639\u0628", "\u0e40\u0e25\u0e48\u0e19", "\u6e38\u620f"}) {
      EXPECT_EQ(fonts.font(detect_script(text), 20), nullptr) << text;
    }
  }
  fs::remove_all(dir);
  TTF_Quit();
}

}  // namespace
}  // namespace updraft::sdl
