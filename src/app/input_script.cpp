/*
 * Turns the text of an input script into events filed by frame number, and plays them onto a
 * frame's input. parse() goes over the same text twice, first for the replay notes kept in comment
 * lines, then for the event lines; the first bad word ends it with an rt::LoadError that names the
 * line. apply() then changes an input the caller carries from frame to frame, so frames must be
 * applied in order, each once. real_over_scripted() stands apart and joins two finished inputs of
 * one frame.
 */
#include "app/input_script.h"

#include <charconv>
#include <set>

#include "runtime/load_error.h"
#include "runtime/real.h"
#include "runtime/text_lines.h"
#include "state/game_state.h"
#include "state/save.h"

namespace updraft {

namespace {

// Seeds take all 64 bits, more than a real holds exactly: they are read as whole numbers.
std::optional<uint64_t> parse_whole(const std::string& word) {
  uint64_t v = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
  // from_chars takes no sign or leading space and reports a value beyond 64 bits as an error; the
  // end test refuses a word with something after its digits, such as 12x.
  if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return v;
}

// The words after "#" of every comment line that starts with "# replay".
std::vector<rt::TextLine> replay_lines(std::string_view text) {
  std::vector<rt::TextLine> out;
  std::int64_t number = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    // When the last line has no newline, end is the text's size and pos lands one past it, which
    // still ends the loop.
    pos = end + 1;
    ++number;
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] != '#') continue;
    auto words = rt::split_text_lines(line.substr(first + 1));
    if (!words.empty() && words[0].words[0] == "replay") {
      // The number kept is the line's place in the whole text, since the splitter was given only a
      // piece of one line.
      out.push_back({number, std::move(words[0].words)});
    }
  }
  return out;
}

bool is_global_name(const std::string& name) {
  for (const auto& ref : kNumericGlobals) {
    if (name == ref.name) return true;
  }
  return false;
}

}  // namespace

// The words still begin with "replay", so w[1] names the note and the counts include that word:
// "seed S" needs 3. A repeated seed, frames, locale, scene or hash overwrites the earlier one,
// while sets are all kept in their order.
void InputScript::parse_replay_line(const std::vector<std::string>& w, std::int64_t line,
                                    const std::string& file, std::set<std::string>& saved_keys) {
  auto fail = [&](const std::string& why) { throw rt::LoadError(file, line, why); };
  auto needs = [&](size_t n, const char* form) {
    if (w.size() != n) fail(std::string("expected '# replay ") + form + "'");
  };
  const std::string what = w.size() > 1 ? w[1] : "";
  if (what == "seed" || what == "frames") {
    needs(3, what == "seed" ? "seed S" : "frames N");
    auto n = parse_whole(w[2]);
    if (!n) fail(what + " " + rt::in_quotes(w[2]) + " must be a whole number");
    (what == "seed" ? replay_.seed : replay_.frames) = *n;
  } else if (what == "locale" || what == "scene" || what == "hash") {
    needs(3, "locale xx', 'scene NAME' or 'hash H");
    if (what == "locale" && !is_locale_code(w[2]))
      fail("locale " + rt::in_quotes(w[2]) + " " + kLocaleCodeRule);
    (what == "locale" ? replay_.locale : what == "scene" ? replay_.scene : replay_.hash) = w[2];
  } else if (what == "set") {
    needs(4, "set NAME VALUE");
    if (!is_global_name(w[2])) fail("no game-state global named " + rt::in_quotes(w[2]));
    auto v = rt::parse_real(w[3]);
    if (!v) fail("set value " + rt::in_quotes(w[3]) + " must be a number");
    replay_.sets.emplace_back(w[2], *v);
  } else if (what == "save") {
    needs(5, "save SECTION KEY VALUE");
    auto v = rt::parse_real(w[4]);
    if (!v) fail("save value " + rt::in_quotes(w[4]) + " must be a number");
    // As in the save file itself, the first value of a key counts and later copies are not read.
    if (saved_keys.insert(w[2] + '\n' + w[3]).second) replay_.save.push_back({w[2], w[3], *v});
  }
  // Anything else after "# replay" is an ordinary comment.
}

InputScript InputScript::load(const std::string& file) {
  return parse(rt::read_text_file(file), file);
}

InputScript InputScript::parse(const std::string& text, const std::string& file) {
  InputScript s;
  const auto notes = replay_lines(text);
  // Ordinary comments that happen to start with "# replay" count too. The error names the first
  // note over the limit, index 1000, which is the 1001st.
  if (notes.size() > kMaxReplayNotes) {
    throw rt::LoadError(file, notes[kMaxReplayNotes].number,
                        "more than " + std::to_string(kMaxReplayNotes) + " '# replay' notes");
  }
  // No word holds a line break, so two different pairs cannot join into the same string.
  std::set<std::string> saved_keys;  // "SECTION\nKEY" of the save notes so far
  for (const auto& line : notes) s.parse_replay_line(line.words, line.number, file, saved_keys);
  for (const auto& line : rt::split_text_lines(text)) {
    const auto& w = line.words;
    auto fail = [&](const std::string& why) { throw rt::LoadError(file, line.number, why); };
    if (w.size() < 2) fail("expected 'FRAME ACTION ...'");
    const auto real = rt::parse_real(w[0]);
    // Up to 2^53 a real holds each whole number exactly, and the f + 1 used by tap and key cannot
    // overflow.
    const auto frame = real ? rt::whole_within(*real, 1, rt::kMaxExactWhole) : std::nullopt;
    if (!frame) fail("frame " + rt::in_quotes(w[0]) + " must be a whole number from 1 to 2^53");
    const auto f = static_cast<uint64_t>(*frame);
    const std::string& action = w[1];
    // Reads w[2] and w[3] unchecked, so the word count must be tested before the call.
    auto position = [&](Event& e) {
      auto x = rt::parse_real(w[2]);
      auto y = rt::parse_real(w[3]);
      if (!x || !y) fail("position must be two numbers");
      e.x = *x;
      e.y = *y;
      e.has_position = true;
    };
    // The count is tested first, so w[2] is not read when the key is missing.
    auto key = [&](Event& e) {
      if (w.size() != 3 || !rt::key_from_name(w[2], &e.key))
        fail("unknown key in " + rt::in_quotes(action));
    };
    Event e{};
    if (action == "press" || action == "move" || action == "tap") {
      if (w.size() != 4) fail(rt::in_quotes(action) + " needs X and Y");
      position(e);
      e.type = action == "move" ? Event::Type::Move : Event::Type::Press;
      s.events_[f].push_back(e);
      // The release reuses the event and so its position: "5 tap 100 200" files a press under
      // frame 5 and a release under frame 6, both at 100, 200. Events of one frame keep the order
      // of the script's lines, so a "6 press" on a later line comes after that release.
      if (action == "tap") {
        e.type = Event::Type::Release;
        s.events_[f + 1].push_back(e);
      }
    } else if (action == "release") {
      if (w.size() != 2 && w.size() != 4) fail("'release' takes no position or X and Y");
      if (w.size() == 4) position(e);
      e.type = Event::Type::Release;
      s.events_[f].push_back(e);
    } else if (action == "keydown" || action == "keyup" || action == "key") {
      key(e);
      e.type = action == "keyup" ? Event::Type::KeyUp : Event::Type::KeyDown;
      s.events_[f].push_back(e);
      if (action == "key") {
        e.type = Event::Type::KeyUp;
        s.events_[f + 1].push_back(e);
      }
    } else if (action == "stick") {
      if (w.size() != 4) fail("'stick' needs SX and SY");
      auto step = [&](const std::string& word) {
        const auto v = rt::parse_real(word);
        const auto whole =
            v ? rt::whole_within(*v, -rt::kStickSteps, rt::kStickSteps) : std::nullopt;
        if (!whole) {
          fail("stick step " + rt::in_quotes(word) + " must be a whole number from -" +
               std::to_string(rt::kStickSteps) + " to " + std::to_string(rt::kStickSteps));
        }
        // fail() throws, so a value is present here, and its range fits an int.
        return static_cast<int>(*whole);
      };
      e.type = Event::Type::Stick;
      e.stick_x = step(w[2]);
      e.stick_y = step(w[3]);
      s.events_[f].push_back(e);
    } else {
      fail("unknown action " + rt::in_quotes(action));
    }
  }
  return s;
}

// Edges are set here but not cleared, and a frame without events leaves the input as it came; the
// caller has to drop the last frame's edges first.
void InputScript::apply(uint64_t frame, rt::Input& input) const {
  auto it = events_.find(frame);
  if (it == events_.end()) return;
  for (const Event& e : it->second) {
    if (e.has_position) {
      input.screen_x = e.x;
      input.screen_y = e.y;
    }
    switch (e.type) {
      case Event::Type::Press:
        // A press while the finger is already down gives no new edge and only moves it; likewise a
        // release with no finger down gives none.
        input.pressed = !input.held;
        input.held = true;
        break;
      case Event::Type::Move:
        break;
      case Event::Type::Release:
        input.released = input.held;
        input.held = false;
        break;
      case Event::Type::KeyDown:
        // Unlike the finger, a key gets its edge even if it is already held. Down and up in one
        // frame leave both edges set and the key not held.
        input.keys_pressed |= rt::Input::bit(e.key);
        input.keys_held |= rt::Input::bit(e.key);
        break;
      case Event::Type::KeyUp:
        input.keys_released |= rt::Input::bit(e.key);
        input.keys_held &= ~rt::Input::bit(e.key);
        break;
      case Event::Type::Stick:
        input.stick_x = e.stick_x;
        input.stick_y = e.stick_y;
        break;
    }
  }
}

rt::Input real_over_scripted(const rt::Input& real, const rt::Input& scripted) {
  // The finger's position and flags come from one side as a whole. The release counts as touching,
  // so the frame in which the real finger lifts keeps its real position.
  rt::Input in = real.held || real.pressed || real.released ? real : scripted;
  in.keys_pressed = real.keys_pressed | scripted.keys_pressed;
  in.keys_released = real.keys_released | scripted.keys_released;
  in.keys_held = real.keys_held | scripted.keys_held;
  // The stick is chosen as a pair, not axis by axis: a real 0, 5 against a scripted 3, -16 gives
  // 0, 5.
  const bool real_stick = real.stick_x != 0 || real.stick_y != 0;
  in.stick_x = real_stick ? real.stick_x : scripted.stick_x;
  in.stick_y = real_stick ? real.stick_y : scripted.stick_y;
  return in;
}

}  // namespace updraft
