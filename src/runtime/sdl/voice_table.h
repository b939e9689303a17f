// Which mixer channel a new copy of a sound takes. Many explosions in one frame must not cut
// each other off at random, nor pile up until the sum clips: a sound keeps at most
// kCopiesPerSound copies, a new copy beyond that replaces its own oldest, and when every
// channel is busy the oldest one-shot gives way (a loop is only replaced by its own sound).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace updraft::sdl {

inline constexpr int kMixChannels = 32;
inline constexpr int kCopiesPerSound = 4;

class VoiceTable {
 public:
  explicit VoiceTable(int channels = kMixChannels, int copies_per_sound = kCopiesPerSound);

  // The channel for a new copy of `sound`; `playing[c]` tells whether channel c still sounds.
  int choose(int sound, const std::vector<bool>& playing) const;
  // Records that `channel` now plays `sound`.
  void started(int channel, int sound, bool loop);
  // The sound a channel last started (-1 for none).
  int sound_on(int channel) const { return voices_[static_cast<size_t>(channel)].sound; }
  int channels() const { return static_cast<int>(voices_.size()); }

 private:
  struct Voice {
    int sound = -1;
    bool loop = false;
    uint64_t started = 0;  // order of starting, to find the oldest
  };
  std::vector<Voice> voices_;
  int copies_;
  uint64_t next_ = 1;
};

}  // namespace updraft::sdl
