// A script of touches and keys by frame number, for headless runs and tests. One event a line:
//   FRAME press X Y | FRAME move X Y | FRAME release [X Y] | FRAME tap X Y
//   FRAME keydown KEY | FRAME keyup KEY | FRAME key KEY | FRAME stick SX SY
// X and Y are screen coordinates on the 480 x 800 portrait screen. "tap" presses at FRAME and
// releases at FRAME + 1; "key" goes down at FRAME and up at FRAME + 1. A key is held from its
// keydown to its keyup. "stick" puts a game pad's stick at SX, SY whole steps from
// -rt::kStickSteps to rt::kStickSteps, where it stays until moved. Frames count from 1.
//
// A recorded game (--record) also notes how it started, in lines that other readers take for
// comments: "# replay seed S", "# replay frames N", "# replay locale xx", "# replay scene NAME",
// "# replay set NAME VALUE", "# replay save SECTION KEY VALUE" (the save file as it was read) and
// "# replay hash H" (the state hash the recorded game reached, for a look at the replay's).
// A set names a game-state global; of several save notes for one key the first counts, as in the
// save file. A recording writes some twenty notes; one with more than kMaxReplayNotes is refused.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "runtime/input.h"

namespace updraft {

inline constexpr size_t kMaxReplayNotes = 1000;

class InputScript {
 public:
  static InputScript load(const std::string& file);  // throws rt::LoadError
  static InputScript parse(const std::string& text, const std::string& file = "<script>");

  // Applies the events of `frame` to `input`, which carries the finger over from the last frame.
  void apply(uint64_t frame, rt::Input& input) const;
  uint64_t last_frame() const { return events_.empty() ? 0 : events_.rbegin()->first; }

  struct SavedValue {
    std::string section, key;
    double value;
  };
  // How a recorded game started; empty for a script written by hand.
  struct Replay {
    std::optional<uint64_t> seed, frames;
    std::string locale, scene, hash;
    std::vector<std::pair<std::string, double>> sets;
    std::vector<SavedValue> save;
  };
  const Replay& replay() const { return replay_; }

 private:
  void parse_replay_line(const std::vector<std::string>& words, std::int64_t line,
                         const std::string& file, std::set<std::string>& saved_keys);

  struct Event {
    enum class Type { Press, Move, Release, KeyDown, KeyUp, Stick } type;
    double x = 0, y = 0;
    bool has_position = false;
    rt::Key key = rt::Key::M;
    int stick_x = 0, stick_y = 0;
  };
  std::map<uint64_t, std::vector<Event>> events_;
  Replay replay_;
};

// A frame's real and scripted input as one, for a host that plays a script alongside the real
// finger: the real finger wins while it touches, the keys of both count, and a real stick out of
// its rest wins over the script's.
rt::Input real_over_scripted(const rt::Input& real, const rt::Input& scripted);

}  // namespace updraft
