#include "runtime/sdl/text_wrap.h"

#include "runtime/sdl/text_script.h"

namespace updraft::sdl {

namespace {

// Byte offsets where a long word may be cut, after its first letter and before its end.
std::vector<size_t> letter_breaks(std::string_view word) {
  std::vector<size_t> cuts;
  char32_t before = 0;
  for (size_t i = 0; i < word.size();) {
    const size_t n = utf8_length(static_cast<unsigned char>(word[i]));
    const auto cps = decode_utf8(word.substr(i, n));
    const char32_t c = cps.empty() ? 0 : cps.front();
    if (i > 0 && can_break_between(before, c)) cuts.push_back(i);
    before = c;
    i += n;
  }
  return cuts;
}

class LineBuilder {
 public:
  LineBuilder(double wrap, bool anywhere, const MeasureText& width, std::vector<std::string>& out)
      : wrap_(wrap), anywhere_(anywhere), width_(width), out_(out) {}

  void add_word(std::string_view word) {
    if (!line_.empty()) {
      const std::string joined = line_ + " " + std::string(word);
      if (width_(joined) <= wrap_) {
        line_ = joined;
        return;
      }
      flush();
    }
    while (anywhere_ && width_(word) > wrap_) {
      // The longest run of letters that fits; at least one letter, so this always advances.
      const auto cuts = letter_breaks(word);
      size_t cut = cuts.empty() ? word.size() : cuts.front();
      for (const size_t c : cuts) {
        if (width_(word.substr(0, c)) <= wrap_) cut = c;
      }
      if (cut >= word.size()) break;
      out_.emplace_back(word.substr(0, cut));
      word.remove_prefix(cut);
    }
    line_ = std::string(word);
  }

  void flush() {
    out_.push_back(line_);
    line_.clear();
  }

 private:
  double wrap_;
  bool anywhere_;
  const MeasureText& width_;
  std::vector<std::string>& out_;
  std::string line_;
};

}  // namespace

std::vector<std::string> wrap_lines(std::string_view text, double wrap, bool break_anywhere,
                                    const MeasureText& width) {
  std::vector<std::string> lines;
  while (true) {
    const size_t nl = text.find('\n');
    const std::string_view para = text.substr(0, nl);
    if (wrap < 0) {
      lines.emplace_back(para);
    } else {
      LineBuilder builder(wrap, break_anywhere, width, lines);
      bool any = false;
      size_t i = 0;
      while (i <= para.size()) {
        const size_t sp = std::min(para.find(' ', i), para.size());
        if (sp > i) {
          builder.add_word(para.substr(i, sp - i));
          any = true;
        }
        i = sp + 1;
      }
      if (any) {
        builder.flush();
      } else {
        lines.emplace_back();
      }
    }
    if (nl == std::string_view::npos) break;
    text.remove_prefix(nl + 1);
  }
  return lines;
}

}  // namespace updraft::sdl
