// The game's sounds through SDL_mixer: WAV files assets/sounds/<name>.wav, loaded the first
// time each is played. Every copy plays at half volume (times the game's volume setting): the files
// peak at -6 dBFS, so even kCopiesPerSound explosions in phase sum to full scale without clipping.
// A machine without a sound device runs silent: every call then does nothing.
//
// The device may be opened at the first sound rather than at once: opening Web Audio takes a
// browser a fifth of a second on a phone, which the first picture should not wait for, and a
// browser lets sound start only after the first touch anyway.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/platform.h"
#include "runtime/sdl/voice_table.h"

struct Mix_Chunk;

namespace updraft::sdl {

class SdlAudio : public rt::Audio {
 public:
  enum class Opening { Now, AtFirstSound };
  explicit SdlAudio(std::string sound_dir, Opening opening = Opening::Now);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void play(const std::string& sound, bool loop) override;
  bool is_playing(const std::string& sound) const override;
  void stop(const std::string& sound) override;
  void stop_all() override;
  void hold(bool held) override;
  void set_volume(double fraction) override;

  // The host pauses every channel while the window is minimised or in the background; shown
  // again, what the game holds stays held.
  void pause(bool paused);
  bool available() const { return open_; }
  // Channels now sounding `sound` (for the cap's tests).
  int copies_playing(const std::string& sound) const;

 private:
  struct Sound {
    int id;
    Mix_Chunk* chunk;  // null when the file is missing or unreadable: silent
  };
  const Sound* sound(const std::string& name);
  const Sound* find(const std::string& name) const;
  void open_device();

  std::string dir_;
  bool open_ = false;
  bool tried_ = false;  // the device was asked for, whether or not it opened
  std::map<std::string, Sound> sounds_;
  VoiceTable voices_;
  std::vector<int> held_;  // the channels the game's pause holds
  bool holding_ = false;
  int copy_volume_;
};

}  // namespace updraft::sdl
