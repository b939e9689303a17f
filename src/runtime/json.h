// A small streaming JSON writer for the command line's report.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace updraft {

class JsonWriter {
 public:
  explicit JsonWriter(std::ostream& out) : out_(out) {}
  JsonWriter& begin_object();
  JsonWriter& end_object();
  JsonWriter& begin_array();
  JsonWriter& end_array();
  JsonWriter& key(const std::string& k);
  JsonWriter& value(const std::string& v);
  // Without this overload a string literal would pick value(bool), a built-in conversion ranking
  // above the one to std::string, and print true.
  JsonWriter& value(const char* v) { return value(std::string(v)); }
  JsonWriter& value(double v);
  JsonWriter& value(bool v);
  JsonWriter& raw(const std::string& text);
  JsonWriter& null();

 private:
  void separate();
  std::ostream& out_;
  // True until the level's first item; the initial entry serves the top level, outside every
  // object and array.
  std::vector<bool> first_{true};
  bool after_key_ = false;
};

std::string json_escape(const std::string& s);

}  // namespace updraft
