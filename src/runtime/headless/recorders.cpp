/*
 * Platform calls become entries in a shared CallLog, which folds steady repeats into runs. Audio
 * also keeps the names of started sounds, so is_playing answers from those calls alone. Stops are
 * logged even when nothing was playing.
 */
#include "runtime/headless/recorders.h"

#include <bit>

#include "runtime/real_text.h"

namespace updraft::rt {

void CallLog::add(std::string_view what, const std::vector<std::string>& args) {
  const uint64_t now = clock ? clock() : 0;
  if (!calls.empty()) {
    Call& last = calls.back();
    // A clock that went back starts a new run, since the unsigned gap would wrap.
    if (last.what == what && last.args == args && now >= last.last_frame()) {
      const uint64_t gap = now - last.last_frame();
      // The second call fixes the run's step: identical calls at frames 10, 15 and 20 make one run
      // of step 5, and one at 22 starts another.
      if (last.repeat == 1) last.step = gap;
      if (gap == last.step) {
        ++last.repeat;
        return;
      }
    }
  }
  calls.push_back({now, std::string(what), args});
}

void HeadlessAudio::play(const std::string& sound, bool loop) {
  log_->add(loop ? "loop" : "play", {sound});
  if (loop) {
    loops_.insert(sound);
  } else {
    one_shots_.insert(sound);
  }
}

bool HeadlessAudio::is_playing(const std::string& sound) const {
  return loops_.count(sound) || one_shots_.count(sound);
}

void HeadlessAudio::stop(const std::string& sound) {
  loops_.erase(sound);
  one_shots_.erase(sound);
  log_->add("stop", {sound});
}

void HeadlessAudio::stop_all() {
  loops_.clear();
  one_shots_.clear();
  log_->add("stop_all");
}

void RecordingAds::add_banner(const std::string& unit, int size_kind) {
  log_->add("add_banner", {unit, std::to_string(size_kind)});
}

void RecordingAds::move_banner(double x, double y) {
  // By their bits: 0 and -0 are written differently.
  const auto bits = [](double v) { return std::bit_cast<uint64_t>(v); };
  // Empty words force the first formatting, even for a banner placed at the initial -500, -500.
  if (place_words_.empty() || bits(x) != bits(x_) || bits(y) != bits(y_)) {
    place_words_ = {number_text(x), number_text(y)};
  }
  x_ = x;
  y_ = y;
  log_->add("move_banner", place_words_);
}

void RecordingAnalytics::start(const std::string& tracking_id, double second) {
  log_->add("start", {tracking_id, number_text(second)});
}

}  // namespace updraft::rt
