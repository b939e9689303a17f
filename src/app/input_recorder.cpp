#include "app/input_recorder.h"

#include <charconv>
#include <cstdio>
#include <stdexcept>

namespace updraft {
namespace {

// The shortest text that reads back as the same real.
std::string exact(double v) {
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : "0";
}

std::string at(const char* action, const rt::Input& in) {
  return std::string(action) + " " + exact(in.screen_x) + " " + exact(in.screen_y);
}

}  // namespace

rt::Input with_finger_edges(const rt::Input& last, rt::Input next) {
  if (next.held && !last.held) next.pressed = true;
  if (!next.held && last.held) next.released = true;
  if (next.pressed && last.held) next.released = true;
  if (next.pressed && !next.held) next.released = true;
  if (next.released && next.held) next.pressed = true;
  if (next.released && !last.held && !next.pressed) next.released = false;
  return next;
}

std::vector<std::string> input_events(const rt::Input& last, const rt::Input& given) {
  // The finger's edges, in the order that leaves InputScript::apply with the given flags: with
  // both edges in one frame, a finger that was down lifts first.
  enum Edge { Press, Release };
  std::vector<Edge> edges;
  if (given.pressed && given.released) {
    if (last.held) {
      edges = given.held ? std::vector{Release, Press} : std::vector{Release, Press, Release};
    } else {
      edges = given.held ? std::vector{Press, Release, Press} : std::vector{Press, Release};
    }
  } else if (given.pressed) {
    edges = {Press};
  } else if (given.released) {
    edges = {Release};
  }
  std::vector<std::string> out;
  const bool moved = given.screen_x != last.screen_x || given.screen_y != last.screen_y;
  for (const Edge e : edges) {
    // A press names its place; a release only when the finger moved.
    if (e == Press) out.push_back(at("press", given));
    if (e == Release) out.push_back(moved ? at("release", given) : "release");
  }
  if (edges.empty() && moved) out.push_back(at("move", given));
  for (size_t k = 0; k < static_cast<size_t>(rt::Key::Count); ++k) {
    const auto key = static_cast<rt::Key>(k);
    if (given.key_pressed(key)) out.push_back(std::string("keydown ") + rt::key_name(key));
    if (given.key_released(key)) out.push_back(std::string("keyup ") + rt::key_name(key));
  }
  return out;
}

InputRecorder::InputRecorder(const std::string& file, const InputScript::Replay& start)
    : out_(file, std::ios::binary | std::ios::trunc) {
  if (!out_) throw std::runtime_error("cannot write the recording " + file);
  out_ << "# A game recorded in the window; replay it with --headless --input " << file << "\n";
  if (start.seed) out_ << "# replay seed " << *start.seed << "\n";
  if (!start.locale.empty()) out_ << "# replay locale " << start.locale << "\n";
  if (!start.scene.empty()) out_ << "# replay scene " << start.scene << "\n";
  for (const auto& [name, value] : start.sets) {
    out_ << "# replay set " << name << " " << exact(value) << "\n";
  }
  for (const auto& s : start.save) {
    out_ << "# replay save " << s.section << " " << s.key << " " << exact(s.value) << "\n";
  }
}

void InputRecorder::finish(uint64_t state_hash) {
  char hash[24];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(state_hash));
  out_ << "# replay frames " << frames_ << "\n# replay hash " << hash << "\n";
  out_.flush();
}

void InputRecorder::record(uint64_t frame, const rt::Input& given) {
  rt::Input carried = last_;
  carried.next_frame();
  for (const std::string& event : input_events(carried, given))
    out_ << frame << " " << event << "\n";
  last_ = given;
  frames_ = frame;
}

}  // namespace updraft
