// Records the input a game is given, logic frame by logic frame, as an input script that gives a
// headless run the very same input again, with notes of how the game started (the seed, the
// device language, the first scene, the globals set, the save file as it was read): a replay of
// a game played in the window, for a bug report.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/input_script.h"
#include "runtime/input.h"
#include "runtime/output_file.h"

namespace updraft {

class InputRecorder {
 public:
  // Creates `file` and writes the notes; throws std::runtime_error when it cannot be written, or
  // when a note would not read back as it was given (a locale or scene that is not one word).
  InputRecorder(const std::string& file, const InputScript::Replay& start);
  ~InputRecorder();  // a recording never finished is removed

  // The input given to logic frame `frame` (counted from 1).
  void record(uint64_t frame, const rt::Input& given);
  // Notes the frames run, so that a replay stops where the game stopped, and the state hash the
  // game reached there, which the replay's report shows again. Throws std::runtime_error, after
  // removing the file, when any part of the recording could not be written.
  void finish(uint64_t state_hash);

 private:
  std::unique_ptr<rt::OutputFile> out_;
  rt::Input last_;
  uint64_t frames_ = 0;
};

// The notes at the head of a recording of a game that started so.
std::string replay_notes(const std::string& file, const InputScript::Replay& start);

// The script events that turn the input carried over from `last` into `given` (see
// InputScript::apply), without the frame number: "press 12.5 300", "keyup space", "stick 3 -16"...
std::vector<std::string> input_events(const rt::Input& last, const rt::Input& given);

// `next` with the finger and key edges that its change from `last` implies: a finger that
// appears is pressed, one that vanishes is released, one pressed while another was down lifts
// that one first; a key that goes down is pressed, one that goes up released, one pressed but
// not held went up again, one released but held went down again. Mixing real input with a
// script's can skip an edge; with them every input can be written as a script.
rt::Input with_edges(const rt::Input& last, rt::Input next);

}  // namespace updraft
