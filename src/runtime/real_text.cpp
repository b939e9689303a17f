#include "runtime/real_text.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace updraft::rt {

namespace {

bool digit(char c) {
  return c >= '0' && c <= '9';
}

// The C library prints and reads the locale's decimal point; the files always use '.'.
char locale_point() {
  const char* p = std::localeconv()->decimal_point;
  return p && p[0] ? p[0] : '.';
}

// Whether all of `s` is a decimal real; the grammar std::from_chars accepts, less inf and nan.
bool decimal_real(std::string_view s) {
  size_t i = 0;
  if (i < s.size() && s[i] == '-') ++i;
  size_t mantissa_digits = 0;
  while (i < s.size() && digit(s[i])) ++i, ++mantissa_digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && digit(s[i])) ++i, ++mantissa_digits;
  }
  if (mantissa_digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t exponent_digits = 0;
    while (i < s.size() && digit(s[i])) ++i, ++exponent_digits;
    if (exponent_digits == 0) return false;
  }
  return i == s.size();
}

}  // namespace

std::string shortest_real_text(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  const char point = locale_point();
  std::string text;
  // 17 significant digits always read back exactly; most values need far fewer.
  for (int digits = 1; digits <= 17; ++digits) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.*g", digits, value);
    text = buf;
    for (char& c : text) {
      if (c == point) c = '.';
    }
    if (read_real_text(text) == value) break;
  }
  return text;
}

std::string number_text(double value) {
  char buf[32];
  if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
    std::snprintf(buf, sizeof buf, "%.0f", value);
  } else {
    std::snprintf(buf, sizeof buf, "%.17g", value);
  }
  std::string text = buf;
  const char point = locale_point();
  for (char& c : text) {
    if (c == point) c = '.';
  }
  return text;
}

std::optional<double> read_real_text(std::string_view text) {
  if (!decimal_real(text)) return std::nullopt;
  std::string copy(text);
  const char point = locale_point();
  for (char& c : copy) {
    if (c == '.') c = point;
  }
  const double v = std::strtod(copy.c_str(), nullptr);
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace updraft::rt
