#include "app/input_recorder.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "runtime/load_error.h"
#include "runtime/real_text.h"

namespace updraft {
namespace {

// The shortest text that reads back as the same real.
std::string exact(double v) {
  return rt::shortest_real_text(v);
}

std::string at(const char* action, const rt::Input& in) {
  return std::string(action) + " " + exact(in.screen_x) + " " + exact(in.screen_y);
}

}  // namespace

rt::Input with_edges(const rt::Input& last, rt::Input next) {
  if (next.held && !last.held) next.pressed = true;
  if (!next.held && last.held) next.released = true;
  if (next.pressed && last.held) next.released = true;
  if (next.pressed && !next.held) next.released = true;
  if (next.released && next.held) next.pressed = true;
  if (next.released && !last.held && !next.pressed) next.released = false;
  next.keys_pressed |= next.keys_held & ~last.keys_held;
  next.keys_released |= last.keys_held & ~next.keys_held;
  next.keys_released |= next.keys_pressed & ~next.keys_held;
  next.keys_pressed |= next.keys_released & next.keys_held;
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
  if (given.stick_x != last.stick_x || given.stick_y != last.stick_y) {
    out.push_back("stick " + std::to_string(given.stick_x) + " " + std::to_string(given.stick_y));
  }
  // A key's edges, in the order that leaves it held as given: as with the finger, a key that was
  // down goes up first.
  for (size_t k = 0; k < static_cast<size_t>(rt::Key::Count); ++k) {
    const auto key = static_cast<rt::Key>(k);
    const std::string down = std::string("keydown ") + rt::key_name(key);
    const std::string up = std::string("keyup ") + rt::key_name(key);
    const bool was = last.key_held(key), now = given.key_held(key);
    if (given.key_pressed(key) && given.key_released(key)) {
      if (was) {
        out.insert(out.end(), {up, down});
        if (!now) out.push_back(up);
      } else {
        out.insert(out.end(), {down, up});
        if (now) out.push_back(down);
      }
    } else if (given.key_pressed(key)) {
      out.push_back(down);
    } else if (given.key_released(key)) {
      out.push_back(up);
    }
  }
  return out;
}

std::string replay_notes(const std::string& file, const InputScript::Replay& start) {
  std::string out = "# A game recorded in the window; replay it with --headless --input " + file;
  // A file name with a line break in it would end the comment and start a line of events.
  for (char& c : out) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  out += "\n";
  if (start.seed) out += "# replay seed " + std::to_string(*start.seed) + "\n";
  if (!start.locale.empty()) out += "# replay locale " + start.locale + "\n";
  if (!start.scene.empty()) out += "# replay scene " + start.scene + "\n";
  // A global set twice takes its last value, as the game does: one note of it is enough.
  std::vector<std::pair<std::string, double>> sets;
  for (const auto& set : start.sets) {
    auto same = [&](const auto& s) { return s.first == set.first; };
    if (auto it = std::find_if(sets.begin(), sets.end(), same); it != sets.end()) {
      it->second = set.second;
    } else {
      sets.push_back(set);
    }
  }
  for (const auto& [name, value] : sets) out += "# replay set " + name + " " + exact(value) + "\n";
  for (const auto& s : start.save) {
    out += "# replay save " + s.section + " " + s.key + " " + exact(s.value) + "\n";
  }
  return out;
}

InputRecorder::InputRecorder(const std::string& file, const InputScript::Replay& start) {
  // A recording that its own replay would refuse is no use: the notes are read back first.
  const std::string notes = replay_notes(file, start);
  try {
    const InputScript::Replay back = InputScript::parse(notes, file).replay();
    if (back.locale != start.locale || back.scene != start.scene) {
      throw std::runtime_error("the locale " + rt::in_quotes(start.locale) + " or the scene " +
                               rt::in_quotes(start.scene) + " does not read back");
    }
  } catch (const std::exception& e) {
    throw std::runtime_error("cannot record this game: " + std::string(e.what()));
  }
  out_ = std::make_unique<rt::OutputFile>(file);
  out_->write(notes);
}

InputRecorder::~InputRecorder() = default;

void InputRecorder::finish(uint64_t state_hash) {
  char hash[24];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(state_hash));
  out_->write("# replay frames " + std::to_string(frames_) + "\n# replay hash " + hash + "\n");
  out_->finish();
}

void InputRecorder::record(uint64_t frame, const rt::Input& given) {
  rt::Input carried = last_;
  carried.next_frame();
  for (const std::string& event : input_events(carried, given))
    out_->write(std::to_string(frame) + " " + event + "\n");
  last_ = given;
  frames_ = frame;
}

}  // namespace updraft
