/*
 * Writes JSON piece by piece to a stream, keeping only what comma placement needs: a stack with
 * one flag per open level and a mark for a key awaiting its value. Nesting is the caller's duty:
 * begin and end calls must pair up, and a key must be followed by one value.
 */
#include "runtime/json.h"

#include <cmath>
#include <cstdio>

#include "runtime/real_text.h"

namespace updraft {

std::string json_escape(const std::string& s) {
  std::string out;
  out.reserve(s.size() + 2);
  // Unsigned, so that bytes from 0x80 up, as in UTF-8 text, pass through unchanged instead of
  // comparing below 0x20.
  for (unsigned char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out;
}

// Runs before every item. In an object, key a, value true, key b gives {"a":true,"b": since the
// value after a key takes no comma.
void JsonWriter::separate() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (!first_.back()) out_ << ',';
  first_.back() = false;
}

JsonWriter& JsonWriter::begin_object() {
  separate();
  out_ << '{';
  first_.push_back(true);
  return *this;
}

JsonWriter& JsonWriter::end_object() {
  first_.pop_back();
  out_ << '}';
  return *this;
}

JsonWriter& JsonWriter::begin_array() {
  separate();
  out_ << '[';
  first_.push_back(true);
  return *this;
}

JsonWriter& JsonWriter::end_array() {
  first_.pop_back();
  out_ << ']';
  return *this;
}

JsonWriter& JsonWriter::key(const std::string& k) {
  separate();
  out_ << '"' << json_escape(k) << "\":";
  after_key_ = true;
  return *this;
}

JsonWriter& JsonWriter::value(const std::string& v) {
  separate();
  out_ << '"' << json_escape(v) << '"';
  return *this;
}

JsonWriter& JsonWriter::value(double v) {
  separate();
  if (std::isfinite(v)) {
    out_ << rt::number_text(v);
  } else {
    // JSON has no way to write NaN or infinity.
    out_ << "null";
  }
  return *this;
}

JsonWriter& JsonWriter::value(bool v) {
  separate();
  out_ << (v ? "true" : "false");
  return *this;
}

JsonWriter& JsonWriter::raw(const std::string& text) {
  separate();
  out_ << text;
  return *this;
}

JsonWriter& JsonWriter::null() {
  return raw("null");
}

}  // namespace updraft
