// Text quoted into a load error stays one short, printable line whatever a file holds.
#include "runtime/load_error.h"

#include <gtest/gtest.h>

#include <string>

namespace updraft::rt {
namespace {

TEST(InQuotes, CutsLongTextAndShowsBinaryBytesAsEscapes) {
  const std::string a64(64, 'a');
  struct Case {
    std::string text, quoted;
  } cases[] = {
      {"seed", "'seed'"},
      {a64, "'" + a64 + "'"},
      {a64 + "b", "'" + a64 + "...' (65 bytes)"},
      {std::string(10'000'000, '9'), "'" + std::string(64, '9') + "...' (10000000 bytes)"},
      // Control bytes would move the terminal's cursor or clear its screen.
      {"1\x1b[2J\r\n\t", "'1\\x1B[2J\\x0D\\x0A\\x09'"},
      {std::string("a\0b", 3), "'a\\x00b'"},
      {"\x7f", "'\\x7F'"},
      // Letters of other scripts stay letters; bytes that are not UTF-8 are shown as bytes.
      {"Flugzeugauswahl ñ 点击", "'Flugzeugauswahl ñ 点击'"},
      {"\xff\xfe", "'\\xFF\\xFE'"},
      {"\xc0\xaf", "'\\xC0\\xAF'"},           // an overlong '/'
      {"\xed\xa0\x80", "'\\xED\\xA0\\x80'"},  // a surrogate
      {"\xe7\x82", "'\\xE7\\x82'"},           // a character cut short
      // A cut never splits a character: 63 letters and a three-byte one lose the whole of it.
      {std::string(63, 'a') + "点点", "'" + std::string(63, 'a') + "...' (69 bytes)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(in_quotes(c.text), c.quoted) << c.quoted;
  }
}

}  // namespace
}  // namespace updraft::rt
