// Sound through SDL_mixer (on SDL's dummy audio device): copies of one sound are capped, the
// oldest giving way, stop and stop-all silence every copy, a device opened at the first sound
// plays it as set before, and a machine without sound runs silent. The channel choice itself
// is a table of cases.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "runtime/sdl/sdl_audio.h"
#include "runtime/sdl/voice_table.h"

namespace updraft::sdl {
namespace {

const std::string kSounds = std::string(UPDRAFT_DEFAULT_ASSET_DIR) + "/sounds";

TEST(VoiceTable, FreeChannelFirstThenTheOldestCopyOrOneShot) {
  // Four channels, at most two copies of a sound.
  VoiceTable v(4, 2);
  const std::vector<bool> none(4, false), all(4, true);
  EXPECT_EQ(v.choose(0, none), 0);
  v.started(0, /*sound*/ 7, false);
  v.started(1, 7, false);
  // A third copy of 7 replaces the older of its two copies, though channels 2 and 3 are free.
  EXPECT_EQ(v.choose(7, {true, true, false, false}), 0);
  // Once channel 0 has finished, 7 has one copy left and takes the free channel.
  EXPECT_EQ(v.choose(7, {false, true, false, false}), 0);
  EXPECT_EQ(v.choose(3, {true, true, false, false}), 2);
  v.started(2, 3, /*loop*/ true);
  v.started(3, 4, false);
  // Every channel busy: the oldest one-shot (channel 1, since 0 was the one restarted last)...
  v.started(0, 5, false);
  EXPECT_EQ(v.choose(6, all), 1);
  // ...and a loop is never cut by another sound.
  VoiceTable loops(2, 4);
  loops.started(0, 1, true);
  loops.started(1, 2, true);
  EXPECT_EQ(loops.choose(3, {true, true}), -1);
  EXPECT_EQ(loops.choose(2, {true, true}), 1);
}

TEST(SdlAudio, ManyExplosionsKeepAtMostTheCapAndStopSilencesThemAll) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);  // SDL's silent device, on any machine
  SdlAudio audio(kSounds);
  ASSERT_TRUE(audio.available()) << SDL_GetError();
  for (int i = 0; i < 20; ++i) audio.play("sound_explosion", false);
  EXPECT_EQ(audio.copies_playing("sound_explosion"), kCopiesPerSound);
  audio.play("sound_escudo", true);
  EXPECT_TRUE(audio.is_playing("sound_escudo"));
  EXPECT_FALSE(audio.is_playing("sound_rayo"));
  audio.stop("sound_explosion");
  EXPECT_FALSE(audio.is_playing("sound_explosion"));
  EXPECT_TRUE(audio.is_playing("sound_escudo"));
  audio.play("sound_no_such_sound", false);  // a missing file is silent
  EXPECT_FALSE(audio.is_playing("sound_no_such_sound"));
  audio.stop_all();
  EXPECT_FALSE(audio.is_playing("sound_escudo"));
}

TEST(SdlAudio, OnlyARegularFileIsReadAsASound) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  namespace fs = std::filesystem;
  const std::string dir = ::testing::TempDir() + "sound_kinds";
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy_file(kSounds + "/sound_rayo.wav", dir + "/sound_rayo.wav");
  ASSERT_EQ(::mkfifo((dir + "/sound_pipe.wav").c_str(), 0600), 0);  // no writer: a read blocks
  fs::create_symlink("/dev/zero", dir + "/sound_zero.wav");
  fs::create_directory(dir + "/sound_folder.wav");
  SdlAudio audio(dir);
  ASSERT_TRUE(audio.available()) << SDL_GetError();
  audio.play("sound_rayo", true);
  EXPECT_TRUE(audio.is_playing("sound_rayo"));
  for (const char* name : {"sound_pipe", "sound_zero", "sound_folder"}) {
    audio.play(name, true);  // silent, and at once
    EXPECT_FALSE(audio.is_playing(name)) << name;
  }
  fs::remove_all(dir);
}

TEST(SdlAudio, OpenedAtTheFirstSoundItPlaysThatSoundAtTheVolumeSetBefore) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlAudio audio(kSounds, SdlAudio::Opening::AtFirstSound);
  audio.set_volume(0.5);
  audio.stop_all();
  audio.pause(true);
  audio.pause(false);
  EXPECT_FALSE(audio.available());  // nothing before the first sound opens the device
  EXPECT_FALSE(audio.is_playing("sound_rayo"));
  audio.play("sound_rayo", true);
  ASSERT_TRUE(audio.available()) << SDL_GetError();
  EXPECT_TRUE(audio.is_playing("sound_rayo"));
  const int channel = 0;  // the first sound takes the first free channel
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 4);  // half of the copies' half volume
}

TEST(SdlAudio, WithoutASoundDeviceEverythingIsSilent) {
  SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    SdlAudio audio(kSounds);
    EXPECT_FALSE(audio.available());
    audio.play("sound_explosion", false);
    audio.pause(true);
    EXPECT_FALSE(audio.is_playing("sound_explosion"));
    audio.stop("sound_explosion");
    audio.stop_all();
  }
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
}  // namespace updraft::sdl
