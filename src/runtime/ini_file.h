// The INI store behind data.ini: a small parsed document, the file-backed store that commits it
// atomically, and an in-memory store for tests.
//
// Reading is forgiving, because the file lives on a device and may come back damaged: a UTF-8
// byte-order mark, CRLF line ends, lines without '=', binary garbage and overlong files are all
// taken in their stride. Only the first 1 MiB is read, and a line cut by that limit is dropped.
// Section and key names are case-sensitive. When a section or a key appears more than once, the
// FIRST one counts: later copies are never read and are not written back. A value is read with
// its blanks trimmed and one pair of enclosing double quotes removed, so a value that begins or
// ends with a blank, or is itself enclosed in quotes, is written in quotes: every kept value
// reads back unchanged.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/platform.h"

namespace updraft::rt {

// Bytes of a file that are read at most; the rest of a longer file counts as absent.
inline constexpr std::size_t kIniMaxBytes = std::size_t{1} << 20;

// A number in the text form that reads back to exactly the same value: whole numbers as plain
// integers ("250", "-3"), others in the shortest form that round-trips ("0.1", "1e+300").
std::string format_ini_real(double value);

class IniDocument {
 public:
  struct Section {
    std::string name;
    std::vector<std::pair<std::string, std::string>> entries;  // key, raw value text
    std::size_t written = 0;  // entries [0, written) were written since the last parse
  };

  // Replaces the document with the sections and keys of `text` (at most kIniMaxBytes of it).
  void parse(std::string_view text);
  void clear();

  // The raw value text of a key, or nullptr when the section or the key is absent.
  const std::string* find(std::string_view section, std::string_view key) const;
  // The stored value when it is a finite number, else `fallback`.
  double read_real(std::string_view section, std::string_view key, double fallback) const;
  // Replaces or adds the key. Written sections and keys move to the front in the order they are
  // written, so a save that writes SEC1 to SEC8 yields a file in exactly that order.
  void write_real(std::string_view section, std::string_view key, double value);

  // "[SEC1]\nglobal.monedas=250\n\n[SEC2]\n..."
  std::string text() const;
  const std::vector<Section>& sections() const { return sections_; }

 private:
  Section* find_section(std::string_view name);
  std::vector<Section> sections_;
  std::size_t written_sections_ = 0;
};

// An INI store on disk. open(file) reads `folder`/`file` (a missing or unreadable file is empty);
// close() writes it back only if something was written since open, through a temporary file in
// the same folder that is synced and then renamed over the target, so a crash or power cut at any
// instant leaves either the old or the new file, never a torn one. A failed write is silent: the
// game goes on with its values in memory, the old file stays as it was and the temporary file is
// removed. A write past the process's file-size limit fails like any other (SIGXFSZ is ignored).
class IniFile : public IniStore {
 public:
  explicit IniFile(std::string folder);
  ~IniFile() override;

  void open(const std::string& file) override;  // commits a still-open file first
  double read_real(const std::string& section, const std::string& key, double fallback) override;
  void write_real(const std::string& section, const std::string& key, double value) override;
  void close() override;

  // Whether the last close() that had something to write committed it.
  bool last_commit_ok() const { return last_commit_ok_; }
  const std::string& folder() const { return folder_; }

 private:
  std::string path_of(const std::string& file) const;
  std::string folder_;
  std::string path_;  // empty while closed
  IniDocument doc_;
  bool dirty_ = false;
  bool last_commit_ok_ = true;
};

// An INI store whose files are texts in a map; close() stores the document's text when something
// was written. For tests and for builds without a file system.
class MemoryIni : public IniStore {
 public:
  void open(const std::string& file) override;
  double read_real(const std::string& section, const std::string& key, double fallback) override;
  void write_real(const std::string& section, const std::string& key, double value) override;
  void close() override;

  std::map<std::string, std::string> files;  // file name -> text
  int commits = 0;                           // closes that stored a text

 private:
  std::string file_;
  bool open_ = false;
  bool dirty_ = false;
  IniDocument doc_;
};

}  // namespace updraft::rt
