// The stand-in for the analytics service: every call becomes one JSON line in analytics.log in
// the data folder, with the wall-clock time it was made. Nothing is sent anywhere. The desktop's
// advertising stand-in writes its calls to the same log; a headless run writes its analytics
// calls there too, besides recording them for its report.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/platform.h"

namespace updraft::rt {

class JsonLineLog {
 public:
  // Milliseconds since 1970 for the time stamp; the system clock unless a test gives one.
  using Clock = std::function<int64_t()>;
  explicit JsonLineLog(std::string file, Clock clock = {});

  // Appends {"time_ms":..., "call":call, key:value...} as one whole line or not at all: a failed
  // write is dropped silently, as the game never examines the analytics client's results.
  void append(const std::string& call,
              const std::vector<std::pair<std::string, std::string>>& fields);
  const std::string& file() const { return file_; }

 private:
  void append_whole_line(const std::string& text);

  std::string file_;
  Clock clock_;
};

// Writes every call to the log, then hands it on to `next` when there is one.
class LoggedAnalytics : public Analytics {
 public:
  explicit LoggedAnalytics(JsonLineLog* log, Analytics* next = nullptr) : log_(log), next_(next) {}
  void start(const std::string& tracking_id, double second) override;
  void screen_view(const std::string& name) override;
  void event(const std::string& category, const std::string& text) override;

 private:
  JsonLineLog* log_;
  Analytics* next_;
};

}  // namespace updraft::rt
