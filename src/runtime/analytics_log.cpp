#include "runtime/analytics_log.h"

#include <chrono>
#include <fstream>
#include <sstream>

#include "runtime/file_size_signal.h"
#include "runtime/headless/recorders.h"
#include "runtime/json.h"

namespace updraft::rt {

JsonLineLog::JsonLineLog(std::string file, Clock clock)
    : file_(std::move(file)), clock_(std::move(clock)) {
  if (!clock_) {
    clock_ = [] {
      return std::chrono::duration_cast<std::chrono::milliseconds>(
                 std::chrono::system_clock::now().time_since_epoch())
          .count();
    };
  }
}

void JsonLineLog::append(const std::string& call,
                         const std::vector<std::pair<std::string, std::string>>& fields) {
  std::ostringstream line;
  JsonWriter j(line);
  j.begin_object();
  j.key("time_ms").value(static_cast<double>(clock_()));
  j.key("call").value(call);
  for (const auto& [k, v] : fields) j.key(k).value(v);
  j.end_object();
  ignore_file_size_signal();  // a line past the file-size limit is lost, not the game
  std::ofstream out(file_, std::ios::app | std::ios::binary);
  out << line.str() << '\n';
}

void LoggedAnalytics::start(const std::string& tracking_id, double second) {
  log_->append("start", {{"tracking_id", tracking_id}, {"second", number_text(second)}});
  if (next_) next_->start(tracking_id, second);
}

void LoggedAnalytics::screen_view(const std::string& name) {
  log_->append("screen_view", {{"name", name}});
  if (next_) next_->screen_view(name);
}

void LoggedAnalytics::event(const std::string& category, const std::string& text) {
  log_->append("event", {{"category", category}, {"text", text}});
  if (next_) next_->event(category, text);
}

}  // namespace updraft::rt
