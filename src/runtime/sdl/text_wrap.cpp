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

// At most `bytes` of `text`, cut where a character starts.
std::string_view cut_to(std::string_view text, size_t bytes) {
  if (text.size() <= bytes) return text;
  size_t cut = bytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut);
}

class LineBuilder {
 public:
  LineBuilder(double wrap, bool anywhere, const MeasureText& width, WrapBounds bounds,
              std::vector<std::string>& out)
      : wrap_(wrap), anywhere_(anywhere), width_(width), bounds_(bounds), out_(out) {}

  bool full() const { return out_.size() >= bounds_.lines; }

  void add_word(std::string_view word) {
    // A word that breaks between letters may fill many lines; one that cannot, only one.
    if (!anywhere_) word = cut_to(word, bounds_.line_bytes);
    if (!line_.empty()) {
      const std::string joined = line_ + " " + std::string(word);
      if (joined.size() <= bounds_.line_bytes && width_(joined) <= wrap_) {
        line_ = joined;
        return;
      }
      flush();
    }
    while (anywhere_ && !full() && (word.size() > bounds_.line_bytes || width_(word) > wrap_)) {
      // The longest run of letters that fits; at least one letter, so this always advances.
      const std::string_view head = cut_to(word, bounds_.line_bytes);
      auto cuts = letter_breaks(head);
      if (head.size() < word.size()) cuts.push_back(head.size());
      size_t cut = cuts.empty() ? word.size() : cuts.front();
      for (const size_t c : cuts) {
        if (width_(word.substr(0, c)) > wrap_) break;
        cut = c;
      }
      if (cut >= word.size()) break;
      out_.emplace_back(word.substr(0, cut));
      word.remove_prefix(cut);
    }
    line_ = std::string(word);
  }

  void flush() {
    if (!full()) out_.push_back(line_);
    line_.clear();
  }

 private:
  double wrap_;
  bool anywhere_;
  const MeasureText& width_;
  WrapBounds bounds_;
  std::vector<std::string>& out_;
  std::string line_;
};

}  // namespace

std::vector<std::string> wrap_lines(std::string_view text, double wrap, bool break_anywhere,
                                    const MeasureText& width, WrapBounds bounds) {
  // Past this much of the text no line could start that is laid out.
  std::vector<std::string> lines;
  if (bounds.lines == 0) return lines;
  size_t most = std::numeric_limits<size_t>::max();
  if (bounds.line_bytes < most / bounds.lines) most = bounds.lines * (bounds.line_bytes + 1);
  text = cut_to(text, most);
  while (lines.size() < bounds.lines) {
    const size_t nl = text.find('\n');
    const std::string_view para = text.substr(0, nl);
    if (wrap < 0) {
      lines.emplace_back(cut_to(para, bounds.line_bytes));
    } else {
      LineBuilder builder(wrap, break_anywhere, width, bounds, lines);
      bool any = false;
      size_t i = 0;
      while (i <= para.size() && !builder.full()) {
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
