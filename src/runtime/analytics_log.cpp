#include "runtime/analytics_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <sstream>

#include "runtime/file_size_signal.h"
#include "runtime/json.h"
#include "runtime/real_text.h"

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
  line << '\n';
  append_whole_line(line.str());
}

void JsonLineLog::append_whole_line(const std::string& text) {
  ignore_file_size_signal();  // a line past the file-size limit is lost, not the game
  const int fd = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  struct stat st;
  const bool sized = ::fstat(fd, &st) == 0;
  // One write, so that another writer's line never lands inside this one; a write cut short by
  // a full disk or a size limit is taken back, or the next line would join the cut one.
  ssize_t n;
  do {
    n = ::write(fd, text.data(), text.size());
  } while (n < 0 && errno == EINTR);
  if (n > 0 && static_cast<size_t>(n) < text.size() && sized) {
    [[maybe_unused]] const int taken_back = ::ftruncate(fd, st.st_size);
  }
  ::close(fd);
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
