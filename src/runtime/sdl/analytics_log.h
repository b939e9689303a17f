// The desktop stand-in for the analytics service: every call becomes one JSON line in
// analytics.log in the data folder, with the wall-clock time it was made. Nothing is sent
// anywhere. The advertising stand-in writes its calls to the same log.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/platform.h"

namespace updraft::sdl {

class JsonLineLog {
 public:
  // Milliseconds since 1970 for the time stamp; the system clock unless a test gives one.
  using Clock = std::function<int64_t()>;
  explicit JsonLineLog(std::string file, Clock clock = {});

  // Appends {"time_ms":..., "call":call, key:value...}; a failed write is dropped silently,
  // as the game never examines the analytics client's results.
  void append(const std::string& call,
              const std::vector<std::pair<std::string, std::string>>& fields);
  const std::string& file() const { return file_; }

 private:
  std::string file_;
  Clock clock_;
};

class DesktopAnalytics : public rt::Analytics {
 public:
  explicit DesktopAnalytics(JsonLineLog* log) : log_(log) {}
  void start(const std::string& tracking_id, double second) override;
  void screen_view(const std::string& name) override;
  void event(const std::string& category, const std::string& text) override;

 private:
  JsonLineLog* log_;
};

}  // namespace updraft::sdl
