/*
 * Plays named WAV sounds on SDL_mixer channels. play() opens the device unless that was tried
 * before, has sound() load the file or return the cached entry, and lets voices_ choose the
 * channel. Queries and stops never load: they match channels by chunk pointer. Without an open
 * device set_volume() still records the level. hold() and pause() share held_, the channels that
 * stay silent when a pause ends.
 */
#include "runtime/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/asset_name.h"
#include "runtime/data_file.h"
#include "runtime/load_error.h"

namespace updraft::sdl {

namespace {
// With MIX_MAX_VOLUME at 128 this is 64, the most a copy gets: set_volume(0.5) gives 32.
constexpr int kCopyVolume = MIX_MAX_VOLUME / 2;
// The largest sound file read: the longest committed one is under 100 kB.
constexpr std::size_t kMaxSoundFileBytes = std::size_t{8} << 20;
}  // namespace

SdlAudio::SdlAudio(std::string sound_dir, Opening opening)
    : dir_(std::move(sound_dir)), copy_volume_(kCopyVolume) {
  if (opening == Opening::Now) open_device();
}

void SdlAudio::open_device() {
  // Set before the attempt, so a machine without sound is tried once and not at each play().
  tried_ = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    SDL_Log("updraft: no sound: %s", SDL_GetError());
    return;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    SDL_Log("updraft: no sound: %s", Mix_GetError());
    // Undone here because the destructor returns early when open_ is false.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(voices_.channels());
  open_ = true;
}

SdlAudio::~SdlAudio() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [name, s] : sounds_) Mix_FreeChunk(s.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const SdlAudio::Sound* SdlAudio::find(const std::string& name) const {
  const auto it = sounds_.find(name);
  return it == sounds_.end() ? nullptr : &it->second;
}

const SdlAudio::Sound* SdlAudio::sound(const std::string& name) {
  if (const Sound* s = find(name)) return s;
  Mix_Chunk* chunk = nullptr;
  if (const auto path = rt::asset_path(dir_, name + ".wav")) {
    // Read through the bounded reader, so that a name leading to a pipe or a device can
    // neither block the game nor fill its memory; the chunk keeps a decoded copy.
    try {
      const std::string bytes = rt::read_regular_file(*path, kMaxSoundFileBytes);
      // The final 1 makes SDL_mixer free the RWops; the size cap keeps the cast within int.
      chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
      if (!chunk) SDL_Log("updraft: no sound %s: %s", name.c_str(), Mix_GetError());
    } catch (const rt::LoadError& e) {
      SDL_Log("updraft: no sound %s: %s", name.c_str(), e.what());
    }
  } else {
    SDL_Log("updraft: no sound %s: its name leaves the sound folder", name.c_str());
  }
  // A failed load is stored too, with a null chunk, so its file is tried and logged once.
  const int id = static_cast<int>(sounds_.size());
  return &sounds_.emplace(name, Sound{id, chunk}).first->second;
}

void SdlAudio::play(const std::string& name, bool loop) {
  if (!tried_) open_device();
  if (!open_) return;
  const Sound* s = sound(name);
  if (!s->chunk) return;
  std::vector<bool> playing(static_cast<size_t>(voices_.channels()));
  // Mix_Playing is also true for a paused channel, so a held sound still counts as playing.
  for (int c = 0; c < voices_.channels(); ++c) playing[static_cast<size_t>(c)] = Mix_Playing(c);
  const int channel = voices_.choose(s->id, playing);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  Mix_Volume(channel, copy_volume_);
  if (Mix_PlayChannel(channel, s->chunk, loop ? -1 : 0) < 0) return;
  voices_.started(channel, s->id, loop);
}

bool SdlAudio::is_playing(const std::string& name) const {
  return copies_playing(name) > 0;
}

int SdlAudio::copies_playing(const std::string& name) const {
  const Sound* s = open_ ? find(name) : nullptr;
  if (!s || !s->chunk) return 0;
  int n = 0;
  // Mix_GetChunk can still name a chunk that has ended, hence the Mix_Playing test.
  for (int c = 0; c < voices_.channels(); ++c) n += Mix_Playing(c) && Mix_GetChunk(c) == s->chunk;
  return n;
}

void SdlAudio::stop(const std::string& name) {
  const Sound* s = open_ ? find(name) : nullptr;
  if (!s || !s->chunk) return;
  for (int c = 0; c < voices_.channels(); ++c) {
    if (Mix_GetChunk(c) == s->chunk) Mix_HaltChannel(c);
  }
}

void SdlAudio::stop_all() {
  if (open_) Mix_HaltChannel(-1);
}

void SdlAudio::hold(bool held) {
  if (!open_ || held == holding_) return;
  holding_ = held;
  if (held) {
    for (int c = 0; c < voices_.channels(); ++c) {
      // A channel paused already stays out of held_, so releasing the hold does not resume it.
      if (Mix_Playing(c) && !Mix_Paused(c)) {
        Mix_Pause(c);
        held_.push_back(c);
      }
    }
    return;
  }
  // A held channel that a click took over since is playing its own sound: resuming it is harmless.
  for (int c : held_) Mix_Resume(c);
  held_.clear();
}

void SdlAudio::set_volume(double fraction) {
  const double f = std::clamp(fraction, 0.0, 1.0);
  copy_volume_ = static_cast<int>(std::lround(kCopyVolume * f));
  if (open_) Mix_Volume(-1, copy_volume_);
}

void SdlAudio::pause(bool paused) {
  if (!open_) return;
  if (paused) {
    Mix_Pause(-1);
    return;
  }
  Mix_Resume(-1);
  // Resuming -1 wakes held channels too: with 0 to 2 paused and 1 in held_, only 0 and 2 play on.
  for (int c : held_) Mix_Pause(c);
}

}  // namespace updraft::sdl
