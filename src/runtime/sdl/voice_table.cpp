/*
 * Picks the channel for a new sound from what each channel last started and which channels the
 * caller says still sound. choose changes nothing, so started must be called afterwards to give
 * the channel its place in the order of age.
 */
#include "runtime/sdl/voice_table.h"

#include <cstddef>

namespace updraft::sdl {

VoiceTable::VoiceTable(int channels, int copies_per_sound)
    : voices_(static_cast<size_t>(channels > 0 ? channels : 1)),
      copies_(copies_per_sound > 0 ? copies_per_sound : 1) {}

int VoiceTable::choose(int sound, const std::vector<bool>& playing) const {
  const int n = channels();
  // Channels beyond the end of `playing` count as silent.
  auto busy = [&](int c) { return static_cast<size_t>(c) < playing.size() && playing[c]; };
  // The oldest busy channel that passes `eligible`, or -1.
  auto oldest = [&](auto eligible) {
    int best = -1;
    for (int c = 0; c < n; ++c) {
      if (!busy(c) || !eligible(voices_[static_cast<size_t>(c)])) continue;
      if (best < 0 ||
          voices_[static_cast<size_t>(c)].started < voices_[static_cast<size_t>(best)].started) {
        best = c;
      }
    }
    return best;
  };
  int copies = 0;
  for (int c = 0; c < n; ++c) copies += busy(c) && voices_[static_cast<size_t>(c)].sound == sound;
  // At the limit the sound replaces its own oldest copy even when other channels are free.
  if (copies >= copies_) return oldest([&](const Voice& v) { return v.sound == sound; });
  for (int c = 0; c < n; ++c) {
    if (!busy(c)) return c;
  }
  const int one_shot = oldest([](const Voice& v) { return !v.loop; });
  if (one_shot >= 0) return one_shot;
  // Here every channel plays a loop; without one of this sound the answer is -1, which started
  // ignores.
  return oldest([&](const Voice& v) { return v.sound == sound; });
}

void VoiceTable::started(int channel, int sound, bool loop) {
  if (channel < 0 || channel >= channels()) return;
  voices_[static_cast<size_t>(channel)] = {sound, loop, next_++};
}

}  // namespace updraft::sdl
