#include "runtime/ini_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>

#include "runtime/file_size_signal.h"
#include "runtime/real_text.h"
#include "runtime/text_lines.h"

namespace updraft::rt {

namespace {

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

// Replaces `path` with `text` as one whole: temporary file, sync, rename, sync of the folder.
bool commit_file(const std::string& path, const std::string& text) {
  // One fixed name per target: a save cut short leaves at most one stray file, which the next
  // save truncates. The game runs one save at a time.
  const std::string tmp = path + ".tmp";
  ignore_file_size_signal();
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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

// At most kIniMaxBytes of the file; a missing or unreadable file reads as empty.
std::string read_capped(const std::string& path) {
  std::string text;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return text;
  text.resize(kIniMaxBytes + 1);
  std::size_t got = 0;
  while (got < text.size()) {
    ssize_t n = ::read(fd, text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  text.resize(got);
  return text;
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
  written_sections_ = 0;
}

void IniDocument::parse(std::string_view text) {
  clear();
  if (text.size() > kIniMaxBytes) {
    // The line cut by the limit could read as a different number ("25" of "250"): drop it.
    text = text.substr(0, kIniMaxBytes);
    auto last_nl = text.find_last_of('\n');
    text = text.substr(0, last_nl == std::string_view::npos ? 0 : last_nl + 1);
  }
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

  Section* current = nullptr;  // nullptr: keys before any header, or under a repeated header
  std::size_t pos = 0;
  while (pos < text.size()) {
    auto end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = trim(text.substr(pos, end - pos));
    pos = end + 1;
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      current = nullptr;
      auto close = line.find(']');
      if (close == std::string_view::npos) continue;  // damaged header: ignore until the next
      std::string_view name = trim(line.substr(1, close - 1));
      if (find_section(name) != nullptr) continue;  // a repeated section: the first one counts
      sections_.push_back(Section{std::string(name), {}, 0});
      current = &sections_.back();
      continue;
    }
    auto eq = line.find('=');
    if (current == nullptr || eq == std::string_view::npos) continue;
    std::string_view key = trim(line.substr(0, eq));
    std::string_view value = trim(line.substr(eq + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
    if (key.empty()) continue;
    bool seen = false;
    for (const auto& [k, v] : current->entries) seen = seen || k == key;
    if (!seen) current->entries.emplace_back(std::string(key), std::string(value));
  }
}

IniDocument::Section* IniDocument::find_section(std::string_view name) {
  for (auto& s : sections_) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

const std::string* IniDocument::find(std::string_view section, std::string_view key) const {
  for (const auto& s : sections_) {
    if (s.name != section) continue;
    for (const auto& [k, v] : s.entries) {
      if (k == key) return &v;
    }
    return nullptr;
  }
  return nullptr;
}

double IniDocument::read_real(std::string_view section, std::string_view key,
                              double fallback) const {
  const std::string* raw = find(section, key);
  if (raw == nullptr) return fallback;
  return parse_real(*raw).value_or(fallback);
}

void IniDocument::write_real(std::string_view section, std::string_view key, double value) {
  Section* s = find_section(section);
  if (s == nullptr) {
    sections_.push_back(Section{std::string(section), {}, 0});
    s = &sections_.back();
  }
  std::size_t si = static_cast<std::size_t>(s - sections_.data());
  if (si >= written_sections_) {
    // Move it to the end of the written ones, keeping the others in their order.
    Section moved = std::move(*s);
    sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(si));
    sections_.insert(sections_.begin() + static_cast<std::ptrdiff_t>(written_sections_),
                     std::move(moved));
    s = &sections_[written_sections_++];
  }
  auto& entries = s->entries;
  std::size_t ki = 0;
  while (ki < entries.size() && entries[ki].first != key) ++ki;
  if (ki == entries.size()) entries.emplace_back(std::string(key), std::string());
  if (ki >= s->written) {
    auto entry = std::move(entries[ki]);
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(ki));
    entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(s->written), std::move(entry));
    ki = s->written++;
  }
  entries[ki].second = format_ini_real(value);
}

std::string IniDocument::text() const {
  std::string out;
  for (const auto& s : sections_) {
    if (!out.empty()) out += '\n';
    out += '[';
    out += s.name;
    out += "]\n";
    for (const auto& [k, v] : s.entries) {
      out += k;
      out += '=';
      out += value_text(v);
      out += '\n';
    }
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

void IniFile::open(const std::string& file) {
  close();
  path_ = path_of(file);
  doc_.parse(read_capped(path_));
}

double IniFile::read_real(const std::string& section, const std::string& key, double fallback) {
  return doc_.read_real(section, key, fallback);
}

void IniFile::write_real(const std::string& section, const std::string& key, double value) {
  doc_.write_real(section, key, value);
  dirty_ = true;
}

void IniFile::close() {
  if (dirty_ && !path_.empty()) last_commit_ok_ = commit_file(path_, doc_.text());
  dirty_ = false;
  path_.clear();
  doc_.clear();
}

void MemoryIni::open(const std::string& file) {
  close();
  file_ = file;
  open_ = true;
  auto it = files.find(file);
  doc_.parse(it == files.end() ? std::string_view() : std::string_view(it->second));
}

double MemoryIni::read_real(const std::string& section, const std::string& key, double fallback) {
  return doc_.read_real(section, key, fallback);
}

void MemoryIni::write_real(const std::string& section, const std::string& key, double value) {
  doc_.write_real(section, key, value);
  dirty_ = true;
}

void MemoryIni::close() {
  if (open_ && dirty_) {
    files[file_] = doc_.text();
    ++commits;
  }
  open_ = false;
  dirty_ = false;
  doc_.clear();
}

}  // namespace updraft::rt
