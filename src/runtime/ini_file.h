// The INI store behind data.ini: a small parsed document, the file-backed store that commits it
// atomically, and an in-memory store for tests.
//
// Reading is forgiving, because the file lives on a device and may come back damaged: a UTF-8
// byte-order mark, CRLF line ends, lines without '=' and binary garbage are all taken in their
// stride. A text over kIniMaxBytes is not read at all, and no text over it is ever written: every
// text the store writes reads back whole, so keys it does not know survive any number of saves.
// Section and key names are case-sensitive. When a section or a key appears more than once, the
// FIRST one counts: later copies are never read and are not written back. A value is read with
// its blanks trimmed and one pair of enclosing double quotes removed, so a value that begins or
// ends with a blank, or is itself enclosed in quotes, is written in quotes: every kept value
// reads back unchanged. Reading, writing and the text take time in proportion to the text.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/platform.h"

namespace updraft::rt {

// The largest text the store reads or writes. A longer file is not a save the store knows: it is
// left as it is, never written over.
inline constexpr std::size_t kIniMaxBytes = std::size_t{1} << 20;

// A number in the text form that reads back to exactly the same value: whole numbers as plain
// integers ("250", "-3"), others in the shortest form that round-trips ("0.1", "1e+300").
std::string format_ini_real(double value);

class IniDocument {
 public:
  struct Section {
    std::string name;
    std::vector<std::pair<std::string, std::string>> entries;  // key, raw value text
  };

  // Replaces the document with the sections and keys of `text`. A text over kIniMaxBytes is not
  // read: the document is left empty and the answer is false.
  bool parse(std::string_view text);
  void clear();

  // The raw value text of a key, or nullptr when the section or the key is absent.
  const std::string* find(std::string_view section, std::string_view key) const;
  // The stored value when it is a finite number, else `fallback`.
  double read_real(std::string_view section, std::string_view key, double fallback) const;
  // Replaces or adds the key. Written sections and keys move to the front in the order they are
  // first written, so a save that writes SEC1 to SEC8 yields a file in exactly that order.
  void write_real(std::string_view section, std::string_view key, double value);

  // "[SEC1]\nglobal.monedas=250\n\n[SEC2]\n...": the written sections first, then the others as
  // they were read; within a section, likewise its written keys first.
  std::string text() const;
  // The sections and their keys in the order they were read or added (not the order of text()).
  const std::vector<Section>& sections() const { return sections_; }

 private:
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using NameIndex = std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>>;
  struct Written {
    std::size_t section;               // into sections_
    std::vector<std::size_t> entries;  // into its entries, in the order first written
    std::vector<bool> is_written;      // per entry of the section
  };
  std::size_t add_section(std::string_view name);
  // Where `key` is in the section, adding it with an empty value if absent.
  std::size_t entry_of(std::size_t section, std::string_view key);
  Written& written_of(std::size_t section);

  std::vector<Section> sections_;
  NameIndex section_at_;
  std::vector<NameIndex> entry_at_;      // per section: key -> its place in entries
  std::vector<std::size_t> written_at_;  // per section: its place in written_, if written
  std::vector<Written> written_;         // in the order first written
};

// An INI store on disk. open(file) reads `folder`/`file`; close() writes it back only if something
// was written since open, through a temporary file of its own in the same folder (no other writer
// ever opens it) that is synced and then renamed over the target, so a crash or power cut at any
// instant leaves either the old or the new file, never a torn one.
//
// A file is never written over unless it was read: when it could not be read, or is over
// kIniMaxBytes, the store reads as empty and close() leaves the file alone: the game's values stay
// in memory only. A text over kIniMaxBytes is not written either. A failed write is silent: the
// game goes on with its values in memory, the old file stays as it was and the temporary file is
// removed. A write past the process's file-size limit fails like any other (SIGXFSZ is ignored).
// Each new reason a file is left alone is said once on stderr.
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
  // Why the file of the last open() or close() was left alone, or empty.
  const std::string& problem() const { return problem_; }
  const std::string& folder() const { return folder_; }

 private:
  std::string path_of(const std::string& file) const;
  void say(std::string problem);
  std::string folder_;
  std::string path_;  // empty while closed
  IniDocument doc_;
  bool dirty_ = false;
  bool may_write_ = false;  // the file was read, or is missing
  bool last_commit_ok_ = true;
  std::string problem_;
  std::string said_;  // the last problem written to stderr
};

// Removes the temporary files that writers of `file` cut short (killed, or out of power) left in
// `folder`. Only a process that owns the folder may call it: another writer's temporary file
// would be removed from under it.
void remove_stray_temporaries(const std::string& folder, const std::string& file);

// An INI store whose files are texts in a map; close() stores the document's text when something
// was written, as IniFile would write it: never over a text it could not read, never one over
// kIniMaxBytes. For tests and for builds without a file system.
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
  bool may_write_ = false;
  IniDocument doc_;
};

}  // namespace updraft::rt
