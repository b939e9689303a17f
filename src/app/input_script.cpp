#include "app/input_script.h"

#include "runtime/load_error.h"
#include "runtime/real.h"
#include "runtime/text_lines.h"

namespace updraft {

InputScript InputScript::load(const std::string& file) {
  return parse(rt::read_text_file(file), file);
}

InputScript InputScript::parse(const std::string& text, const std::string& file) {
  InputScript s;
  for (const auto& line : rt::split_text_lines(text)) {
    const auto& w = line.words;
    auto fail = [&](const std::string& why) { throw rt::LoadError(file, line.number, why); };
    if (w.size() < 2) fail("expected 'FRAME ACTION ...'");
    const auto real = rt::parse_real(w[0]);
    const auto frame = real ? rt::whole_within(*real, 1, rt::kMaxExactWhole) : std::nullopt;
    if (!frame) fail("frame " + rt::in_quotes(w[0]) + " must be a whole number from 1 to 2^53");
    const auto f = static_cast<uint64_t>(*frame);
    const std::string& action = w[1];
    auto position = [&](Event& e) {
      auto x = rt::parse_real(w[2]);
      auto y = rt::parse_real(w[3]);
      if (!x || !y) fail("position must be two numbers");
      e.x = *x;
      e.y = *y;
      e.has_position = true;
    };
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
    } else {
      fail("unknown action " + rt::in_quotes(action));
    }
  }
  return s;
}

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
        input.keys_pressed |= rt::Input::bit(e.key);
        break;
      case Event::Type::KeyUp:
        input.keys_released |= rt::Input::bit(e.key);
        break;
    }
  }
}

}  // namespace updraft
