// Headless implementations of the platform services: they do nothing outside the process and
// remember every call, with the frame it came in, for tests and the command line's report.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/platform.h"
#include "runtime/screen.h"

namespace updraft::rt {

// One call, or a run of identical calls made at a steady pace (the banner placed every frame, a
// volley sound every few frames): a run is kept once, so a long session holds what changed.
struct Call {
  uint64_t frame;    // of the run's first call
  std::string what;  // operation name
  std::vector<std::string> args;
  uint64_t repeat = 1;  // calls in the run
  uint64_t step = 0;    // frames between two calls of the run
  uint64_t frame_of(uint64_t i) const { return frame + i * step; }
  uint64_t last_frame() const { return frame_of(repeat - 1); }
};

// Shared by the recorders of one run: where calls go, and the clock that stamps them.
struct CallLog {
  std::function<uint64_t()> clock;
  std::vector<Call> calls;
  // Copies its words only when the call starts a run of its own.
  void add(std::string_view what, const std::vector<std::string>& args = {});
  // Every single call in order, runs unfolded: fn(frame, what, args).
  template <class Fn>
  void each(Fn&& fn) const {
    for (const Call& c : calls) {
      for (uint64_t i = 0; i < c.repeat; ++i) fn(c.frame_of(i), c.what, c.args);
    }
  }
};

class HeadlessAudio : public Audio {
 public:
  explicit HeadlessAudio(CallLog* log) : log_(log) {}
  void play(const std::string& sound, bool loop) override;
  bool is_playing(const std::string& sound) const override;
  void stop(const std::string& sound) override;
  void stop_all() override;
  // Kept, not logged: the game sets both when it starts and pauses, and a log of those would
  // only repeat the game's own state.
  void hold(bool held) override { held_ = held; }
  void set_volume(double fraction) override { volume_ = fraction; }
  bool held() const { return held_; }
  double volume() const { return volume_; }
  // One-shot sounds count as playing during the frame that started them.
  void new_frame() { one_shots_.clear(); }

 private:
  CallLog* log_;
  std::multiset<std::string> loops_;
  std::set<std::string> one_shots_;
  bool held_ = false;
  double volume_ = 1;
};

class HeadlessDevice : public Device {
 public:
  std::string language = "en";
  OperatingSystem system = OperatingSystem::Other;
  int kind = 1;
  double width = kScreenWidth;

  std::string language_code() const override { return language; }
  OperatingSystem os() const override { return system; }
  int device_kind() const override { return kind; }
  double display_width() const override { return width; }
};

class RecordingUrlOpener : public UrlOpener {
 public:
  explicit RecordingUrlOpener(CallLog* log) : log_(log) {}
  void open(const std::string& url) override { log_->add("open_url", {url}); }

 private:
  CallLog* log_;
};

class RecordingAds : public AdsClient {
 public:
  explicit RecordingAds(CallLog* log, double banner_width = 320)
      : log_(log), width_(banner_width) {}
  void start(const std::string& unit) override { log_->add("start", {unit}); }
  void add_banner(const std::string& unit, int size_kind) override;
  double banner_width() const override { return width_; }
  void move_banner(double x, double y) override;
  void load_interstitial() override { log_->add("load_interstitial"); }
  void show_interstitial() override { log_->add("show_interstitial"); }
  double banner_x() const { return x_; }
  double banner_y() const { return y_; }

 private:
  CallLog* log_;
  double width_;
  double x_ = -500, y_ = -500;
  // The last place's words: the game places the banner every frame, mostly where it was, and
  // writing the numbers out again would cost a headless frame more than the game's own work.
  std::vector<std::string> place_words_;
};

class RecordingAnalytics : public Analytics {
 public:
  explicit RecordingAnalytics(CallLog* log) : log_(log) {}
  void start(const std::string& tracking_id, double second) override;
  void screen_view(const std::string& name) override { log_->add("screen_view", {name}); }
  void event(const std::string& category, const std::string& text) override {
    log_->add("event", {category, text});
  }

 private:
  CallLog* log_;
};

}  // namespace updraft::rt
