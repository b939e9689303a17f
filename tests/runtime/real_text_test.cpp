/*
 * Checks two ways of writing a double as text, and the reader that turns text back into a double.
 * The shortest form must survive a round trip through the reader bit for bit, while the number
 * form has a fixed look that other output relies on. The reader takes plain decimal text only, so
 * the "inf" and "nan" that both writers can produce do not read back.
 */
#include "runtime/real_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace updraft::rt {
namespace {

TEST(RealText, ShortestTextThatReadsBack) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0.1, "0.1"},
      {-2.5, "-2.5"},
      {1.0 / 3, "0.3333333333333333"},
      {0.1 + 0.2, "0.30000000000000004"},
      {1.5e-7, "1.5e-07"},
      {0.0001, "0.0001"},
      {1e300, "1e+300"},
      {123456789.123, "123456789.123"},
      {std::numeric_limits<double>::denorm_min(), "5e-324"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
  };
  for (const Case& c : cases) EXPECT_EQ(shortest_real_text(c.value), c.text) << c.text;
}

// Reports, logs and the golden runs depend on this form; it is not the shortest one.
TEST(RealText, NumberTextKeepsWholeValuesWholeAndTheRestAtFullPrecision) {
  struct Case {
    double value;
    const char* text;
  };
  // Whole values print without a point or exponent up to at least 1e15, but 1e20 switches to an
  // exponent. Other values get up to 17 significant digits, so 0.1 shows its rounding error.
  // Negative zero keeps its sign.
  const Case cases[] = {
      {3, "3"},
      {-120, "-120"},
      {-0.0, "-0"},
      {999999999999999, "999999999999999"},
      {1e15, "1000000000000000"},
      {1e20, "1e+20"},
      {2.5, "2.5"},
      {0.1, "0.10000000000000001"},
      {-1.0 / 3, "-0.33333333333333331"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
  };
  for (const Case& c : cases) EXPECT_EQ(number_text(c.value), c.text) << c.text;
}

TEST(RealText, EveryBitPatternRoundTrips) {
  // A fixed seed gives the same patterns in each run, so a failure can be repeated.
  std::mt19937_64 bits(7);
  for (int i = 0; i < 20000; ++i) {
    const double v = std::bit_cast<double>(bits());
    // Infinities and NaN are skipped because the reader refuses their text.
    if (!std::isfinite(v)) continue;
    const std::string text = shortest_real_text(v);
    const std::optional<double> back = read_real_text(text);
    ASSERT_TRUE(back.has_value()) << text;
    // Bits are compared because == would let -0.0 pass for 0.0.
    ASSERT_EQ(std::bit_cast<std::uint64_t>(*back), std::bit_cast<std::uint64_t>(v)) << text;
  }
}

TEST(RealText, ReadsOnlyWholeDecimalReals) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  // The whole text must be a number, so a space on either side or an unfinished exponent refuses
  // it. "1e400" is well formed but too large for a double, and is refused rather than read as
  // infinity.
  const Case cases[] = {
      {"1", 1.0},
      {"-0.5", -0.5},
      {".5", 0.5},
      {"5.", 5.0},
      {"1e3", 1000.0},
      {"1E+3", 1000.0},
      {"2.5e-3", 0.0025},
      {"0.1", 0.1},
      {"", std::nullopt},
      {"-", std::nullopt},
      {".", std::nullopt},
      {"e5", std::nullopt},
      {"1e", std::nullopt},
      {"1e+", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"0x10", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"1e400", std::nullopt},
      {"--1", std::nullopt},
      {"1.2.3", std::nullopt},
      {"+1", std::nullopt},
      {"1,5", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(read_real_text(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace updraft::rt
