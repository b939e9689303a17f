#include "runtime/ini_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>

#include "runtime/file_size_signal.h"
#include "runtime/real_text.h"
#include "runtime/text_lines.h"

namespace updraft::rt {

namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

std::string_view trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// A value as it must be written so that parse() reads it back unchanged: parse() trims blanks
// and strips one pair of enclosing quotes, so a value that starts or ends with a blank, or that
// is itself enclosed in quotes, is written in quotes; every other value is written bare.
std::string value_text(const std::string& value) {
  const bool bare =
      trim(value) == value && !(value.size() >= 2 && value.front() == '"' && value.back() == '"');
  return bare ? value : '"' + value + '"';
}

// Writes all of `data` to `fd`, retrying short writes and interruptions.
bool write_all(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return false;  // nothing taken: retrying would spin
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

std::string folder_of(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

constexpr const char* kTemporaryMark = ".tmp";

// A temporary file beside `path` that no other writer has or will open: its name carries this
// process and a random number, and it is created only if no file of that name exists. -1 when
// none could be made.
int create_temporary(const std::string& path, std::string& tmp) {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  for (int attempt = 0; attempt < 8; ++attempt) {
    tmp = path + kTemporaryMark + "." + std::to_string(::getpid()) + "." + std::to_string(random());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Replaces `path` with `text` as one whole: temporary file, sync, rename, sync of the folder.
bool commit_file(const std::string& path, const std::string& text) {
  ignore_file_size_signal();
  std::string tmp;
  int fd = create_temporary(path, tmp);
  if (fd < 0) return false;
  bool ok = write_all(fd, text) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  // The rename itself must reach the disk, or a power cut could bring back the old name.
  int dir = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

// The whole file, or why it is not a save to read: an error other than its absence, or a size
// over kIniMaxBytes. A missing file reads as empty.
struct ReadResult {
  std::string text;
  std::string problem;  // empty when read
};

ReadResult read_file(const std::string& path) {
  ReadResult r;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT)
      r.problem = std::string("could not be read (") + std::strerror(errno) + ")";
    return r;
  }
  // Read a piece at a time, past the bound by at most a piece, which tells a file over it: the
  // save is read again as the game runs, and a buffer the bound's size, zeroed each time, would
  // add its megabyte to the game's resident size at every read.
  char piece[4096];
  while (r.text.size() <= kIniMaxBytes) {
    ssize_t n = ::read(fd, piece, sizeof piece);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) r.problem = std::string("could not be read (") + std::strerror(errno) + ")";
    if (n <= 0) break;
    r.text.append(piece, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (r.problem.empty() && r.text.size() > kIniMaxBytes) {
    r.problem = "is over " + std::to_string(kIniMaxBytes) + " bytes";
  }
  if (!r.problem.empty()) r.text.clear();
  return r;
}

}  // namespace

std::string format_ini_real(double value) {
  // Whole numbers within the exactly representable range print as integers.
  if (std::isfinite(value) && value == std::trunc(value) &&
      std::fabs(value) <= 9007199254740992.0) {
    return std::to_string(static_cast<std::int64_t>(value));
  }
  return shortest_real_text(value);
}

void IniDocument::clear() {
  sections_.clear();
  section_at_.clear();
  entry_at_.clear();
  written_at_.clear();
  written_.clear();
}

std::size_t IniDocument::add_section(std::string_view name) {
  const std::size_t at = sections_.size();
  sections_.push_back(Section{std::string(name), {}});
  section_at_.emplace(std::string(name), at);
  entry_at_.emplace_back();
  written_at_.push_back(kNone);
  return at;
}

std::size_t IniDocument::entry_of(std::size_t section, std::string_view key) {
  NameIndex& index = entry_at_[section];
  if (auto it = index.find(key); it != index.end()) return it->second;
  auto& entries = sections_[section].entries;
  const std::size_t at = entries.size();
  entries.emplace_back(std::string(key), std::string());
  index.emplace(std::string(key), at);
  if (written_at_[section] != kNone) written_[written_at_[section]].is_written.push_back(false);
  return at;
}

IniDocument::Written& IniDocument::written_of(std::size_t section) {
  if (written_at_[section] == kNone) {
    written_at_[section] = written_.size();
    written_.push_back(Written{section, {}, std::vector<bool>(sections_[section].entries.size())});
  }
  return written_[written_at_[section]];
}

bool IniDocument::parse(std::string_view text) {
  clear();
  if (text.size() > kIniMaxBytes) return false;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

  std::size_t current = kNone;  // kNone: keys before any header, or under a repeated header
  std::size_t pos = 0;
  while (pos < text.size()) {
    auto end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = trim(text.substr(pos, end - pos));
    pos = end + 1;
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      current = kNone;
      auto close = line.find(']');
      if (close == std::string_view::npos) continue;  // damaged header: ignore until the next
      std::string_view name = trim(line.substr(1, close - 1));
      if (section_at_.find(name) != section_at_.end()) continue;  // the first one counts
      current = add_section(name);
      continue;
    }
    auto eq = line.find('=');
    if (current == kNone || eq == std::string_view::npos) continue;
    std::string_view key = trim(line.substr(0, eq));
    std::string_view value = trim(line.substr(eq + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
    if (key.empty()) continue;
    auto [it, added] = entry_at_[current].emplace(std::string(key), 0);
    if (!added) continue;  // a repeated key: the first one counts
    auto& entries = sections_[current].entries;
    it->second = entries.size();
    entries.emplace_back(std::string(key), std::string(value));
  }
  return true;
}

const std::string* IniDocument::find(std::string_view section, std::string_view key) const {
  auto s = section_at_.find(section);
  if (s == section_at_.end()) return nullptr;
  const NameIndex& index = entry_at_[s->second];
  auto k = index.find(key);
  if (k == index.end()) return nullptr;
  return &sections_[s->second].entries[k->second].second;
}

double IniDocument::read_real(std::string_view section, std::string_view key,
                              double fallback) const {
  const std::string* raw = find(section, key);
  if (raw == nullptr) return fallback;
  return parse_real(*raw).value_or(fallback);
}

void IniDocument::write_real(std::string_view section, std::string_view key, double value) {
  auto s = section_at_.find(section);
  const std::size_t si = s == section_at_.end() ? add_section(section) : s->second;
  Written& written = written_of(si);
  const std::size_t ki = entry_of(si, key);
  if (!written.is_written[ki]) {
    written.is_written[ki] = true;
    written.entries.push_back(ki);
  }
  sections_[si].entries[ki].second = format_ini_real(value);
}

std::string IniDocument::text() const {
  std::string out;
  auto section_text = [&](const Section& s) {
    if (!out.empty()) out += '\n';
    out += '[';
    out += s.name;
    out += "]\n";
  };
  auto entry_text = [&](const std::pair<std::string, std::string>& e) {
    out += e.first;
    out += '=';
    out += value_text(e.second);
    out += '\n';
  };
  for (const Written& w : written_) {
    const Section& s = sections_[w.section];
    section_text(s);
    for (std::size_t e : w.entries) entry_text(s.entries[e]);
    for (std::size_t e = 0; e < s.entries.size(); ++e) {
      if (!w.is_written[e]) entry_text(s.entries[e]);
    }
  }
  for (std::size_t i = 0; i < sections_.size(); ++i) {
    if (written_at_[i] != kNone) continue;
    section_text(sections_[i]);
    for (const auto& e : sections_[i].entries) entry_text(e);
  }
  return out;
}

IniFile::IniFile(std::string folder) : folder_(std::move(folder)) {}

IniFile::~IniFile() {
  close();
}

std::string IniFile::path_of(const std::string& file) const {
  if (folder_.empty() || (!file.empty() && file.front() == '/')) return file;
  if (folder_.back() == '/') return folder_ + file;
  return folder_ + "/" + file;
}

void IniFile::say(std::string problem) {
  problem_ = std::move(problem);
  if (problem_.empty() || problem_ == said_) return;
  said_ = problem_;
  std::cerr << "updraft: " << problem_ << '\n';
}

void IniFile::open(const std::string& file) {
  close();
  path_ = path_of(file);
  ReadResult read = read_file(path_);
  may_write_ = read.problem.empty();
  doc_.parse(read.text);
  say(may_write_
          ? std::string()
          : path_ + " " + read.problem + ": the game plays on without it and leaves it as it is");
}

double IniFile::read_real(const std::string& section, const std::string& key, double fallback) {
  return doc_.read_real(section, key, fallback);
}

void IniFile::write_real(const std::string& section, const std::string& key, double value) {
  doc_.write_real(section, key, value);
  dirty_ = true;
}

void IniFile::close() {
  if (dirty_ && !path_.empty()) {
    last_commit_ok_ = false;
    if (may_write_) {
      const std::string text = doc_.text();
      if (text.size() <= kIniMaxBytes) {
        last_commit_ok_ = commit_file(path_, text);
      } else {
        say(path_ + " would grow over " + std::to_string(kIniMaxBytes) +
            " bytes: not saved, the file stays as it was");
      }
    }
  }
  dirty_ = false;
  path_.clear();
  doc_.clear();
}

void remove_stray_temporaries(const std::string& folder, const std::string& file) {
  namespace fs = std::filesystem;
  const std::string prefix = file + kTemporaryMark;
  std::error_code ec;
  for (fs::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The name a single fixed temporary had, and the names of this store's own.
    if (name != prefix && name.rfind(prefix + ".", 0) != 0) continue;
    std::error_code ignored;
    if (it->is_regular_file(ignored)) fs::remove(it->path(), ignored);
  }
}

void MemoryIni::open(const std::string& file) {
  close();
  file_ = file;
  open_ = true;
  auto it = files.find(file);
  may_write_ = doc_.parse(it == files.end() ? std::string_view() : std::string_view(it->second));
}

double MemoryIni::read_real(const std::string& section, const std::string& key, double fallback) {
  return doc_.read_real(section, key, fallback);
}

void MemoryIni::write_real(const std::string& section, const std::string& key, double value) {
  doc_.write_real(section, key, value);
  dirty_ = true;
}

void MemoryIni::close() {
  if (open_ && dirty_ && may_write_) {
    std::string text = doc_.text();
    if (text.size() <= kIniMaxBytes) {
      files[file_] = std::move(text);
      ++commits;
    }
  }
  open_ = false;
  dirty_ = false;
  doc_.clear();
}

}  // namespace updraft::rt
