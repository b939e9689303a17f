// The simulation's own maths against long double references, at the values the game relies on
// exactly, and against the committed table of bits that the browser build checks too.
#include "runtime/sim_math.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <numbers>
#include <random>
#include <sstream>
#include <string>

#include "runtime/sim_math_table.h"

namespace updraft::rt::sim {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr long double kPiL = 3.141592653589793238462643383279502884L;

// |got - want| in units of the last place of a double at want.
long double ulps(double got, long double want) {
  if (std::isnan(got) || std::isnan(want)) return std::isnan(got) && std::isnan(want) ? 0 : 1e9L;
  const double w = static_cast<double>(want);
  const double ulp = std::nextafter(std::fabs(w), kInf) - std::fabs(w);
  return std::fabs(static_cast<long double>(got) - want) / ulp;
}

bool same_bits(double a, double b) {
  return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

class SimMath : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::numeric_limits<long double>::digits < 64) GTEST_SKIP() << "long double is a double";
  }
  std::mt19937_64 rng{20261225};
  // A double of any sign and of magnitude 2^lo to 2^hi, every bit of its mantissa random.
  double wide(int lo, int hi) {
    const double m = std::uniform_real_distribution<double>(1.0, 2.0)(rng);
    const int e = std::uniform_int_distribution<int>(lo, hi)(rng);
    return (rng() & 1 ? -1 : 1) * std::ldexp(m, e);
  }
};

TEST_F(SimMath, SineAndCosineOfDegreesAreWithinOneUnit) {
  long double worst = 0;
  for (int i = 0; i < 200000; ++i) {
    // Mostly the game's own range, then tiny angles and angles of many turns.
    const double d =
        i % 4 == 3 ? wide(-40, 40) : std::uniform_real_distribution<double>(-720.0, 720.0)(rng);
    const SinCos got = sin_cos_deg(d);
    // Near a zero of the result only the angle's distance to it counts: the reference too is
    // taken at that distance from the nearest quarter (exactly, in long double).
    const long double turn = std::fmod(static_cast<long double>(d), 360.0L);
    const long double quarters = std::round(turn / 90.0L);
    const long double a = (turn - 90.0L * quarters) * kPiL / 180.0L;
    const int q = static_cast<int>(quarters + 4) % 4;
    const long double s = std::sin(a), c = std::cos(a);
    const long double want_sin = q == 0 ? s : q == 1 ? c : q == 2 ? -s : -c;
    const long double want_cos = q == 0 ? c : q == 1 ? -s : q == 2 ? -c : s;
    worst = std::max({worst, ulps(got.sin, want_sin), ulps(got.cos, want_cos)});
    ASSERT_LT(ulps(got.sin, want_sin), 1.0L) << std::hexfloat << d;
    ASSERT_LT(ulps(got.cos, want_cos), 1.0L) << std::hexfloat << d;
  }
  RecordProperty("worst_ulps", std::to_string(static_cast<double>(worst)));
}

TEST_F(SimMath, QuartersAreExactAndTurnsChangeNothing) {
  struct Case {
    double deg, sin, cos;
  } cases[] = {{0, 0, 1},    {90, 1, 0},   {180, 0, -1},         {270, -1, 0},
               {360, 0, 1},  {450, 1, 0},  {-90, -1, 0},         {-180, 0, -1},
               {-270, 1, 0}, {-720, 0, 1}, {0x1p60 * 360, 0, 1}, {0x1p40 * 360 + 90, 1, 0}};
  for (const Case& c : cases) {
    const SinCos got = sin_cos_deg(c.deg);
    EXPECT_EQ(got.sin, c.sin) << c.deg;  // == lets a zero carry either sign
    EXPECT_EQ(got.cos, c.cos) << c.deg;
  }
  // An angle and the same angle a great many turns on give the very same bits.
  for (double d : {30.25, -12.5, 89.75, 181.125, 359.875}) {
    for (double turns : {1.0, 3.0, 0x1p20, 0x1p40}) {
      const SinCos a = sin_cos_deg(d), b = sin_cos_deg(d + 360.0 * turns);
      EXPECT_TRUE(same_bits(a.sin, b.sin) && same_bits(a.cos, b.cos)) << d << " + " << turns;
    }
  }
  // The sine is odd down to the sign of zero; what is not an angle gives NaN.
  EXPECT_TRUE(std::signbit(sin_cos_deg(-0.0).sin));
  EXPECT_TRUE(same_bits(sin_cos_deg(-33.3).sin, -sin_cos_deg(33.3).sin));
  for (double d : {kInf, -kInf, std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_TRUE(std::isnan(sin_cos_deg(d).sin) && std::isnan(sin_cos_deg(d).cos)) << d;
  }
}

TEST_F(SimMath, ArctangentIsWithinOneUnitWithTheLibrarysEdges) {
  long double worst = 0;
  for (int i = 0; i < 200000; ++i) {
    const double y = i % 2 ? wide(-10, 10) : wide(-1060, 1020),
                 x = i % 2 ? wide(-10, 10) : wide(-1060, 1020);
    const double got = atan2(y, x);
    const long double want = std::atan2(static_cast<long double>(y), static_cast<long double>(x));
    worst = std::max(worst, ulps(got, want));
    ASSERT_LT(ulps(got, want), 1.0L) << std::hexfloat << y << ", " << x;
  }
  RecordProperty("worst_ulps", std::to_string(static_cast<double>(worst)));
  // Zeros and infinities as the C standard gives them, to the bit.
  const double edges[] = {0.0, -0.0, 1.0, -1.0, 1e-310, -1e300, kInf, -kInf};
  for (double y : edges) {
    for (double x : edges) {
      EXPECT_TRUE(same_bits(atan2(y, x), std::atan2(y, x))) << y << ", " << x;
    }
  }
  EXPECT_TRUE(std::isnan(atan2(std::nan(""), 1.0)) && std::isnan(atan2(1.0, std::nan(""))));
}

TEST_F(SimMath, HypotenuseIsWithinOneUnitAndNeverOverflowsOnTheWay) {
  long double worst = 0;
  for (int i = 0; i < 200000; ++i) {
    const double x = i % 2 ? wide(-20, 20) : wide(-1074, 1023),
                 y = i % 3 ? wide(-20, 20) : wide(-1074, 1023);
    const double got = hypot(x, y);
    const long double want = std::hypot(static_cast<long double>(x), static_cast<long double>(y));
    worst = std::max(worst, ulps(got, want));
    ASSERT_LT(ulps(got, want), 1.0L) << std::hexfloat << x << ", " << y;
  }
  RecordProperty("worst_ulps", std::to_string(static_cast<double>(worst)));
  struct Case {
    double x, y, length;
  } cases[] = {{3, 4, 5},
               {-5, 12, 13},
               {0x1p1000 * 3, 0x1p1000 * 4, 0x1p1000 * 5},
               {0x1p-1060 * 3, 0x1p-1060 * 4, 0x1p-1060 * 5},
               {1e308, 1e308, 1.4142135623730951e308},
               {0.0, -0.0, 0.0},
               {0.0, 7.5, 7.5},
               {kInf, std::nan(""), kInf},
               {std::nan(""), -kInf, kInf}};
  for (const Case& c : cases) EXPECT_EQ(hypot(c.x, c.y), c.length) << c.x << ", " << c.y;
  EXPECT_TRUE(std::isnan(hypot(std::nan(""), 1.0)));
}

std::string committed_table() {
  std::ifstream in(UPDRAFT_FIXTURE_DIR "/sim_math_bits.txt");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(SimMathTable, ThisHostGivesTheCommittedBits) {
  const std::string table = committed_table();
  ASSERT_NE(table.find("sin_cos_deg"), std::string::npos) << "no table at " UPDRAFT_FIXTURE_DIR;
  EXPECT_EQ(table_disagreements(table), "");
}

TEST(SimMathTable, AWrongBitOrAnUnreadableLineIsReported) {
  EXPECT_EQ(table_disagreements("hypot 4008000000000000 4010000000000000 = 4014000000000000\n"),
            "");
  EXPECT_EQ(table_disagreements("# 3, 4 and 5\n\nhypot 4008000000000000 4010000000000000 = "
                                "4014000000000001\n"),
            "line 3: hypot gave 4014000000000000, not 4014000000000001\n");
  EXPECT_EQ(table_disagreements("atan2 3ff0000000000000 = 3fe921fb54442d18\n"),
            "line 1: not a case this table takes: atan2 3ff0000000000000 = 3fe921fb54442d18\n");
  EXPECT_EQ(table_disagreements("sin_cos_deg 40568000000000zz = 0 3ff0000000000000\n").substr(0, 8),
            "line 1: ");
}

}  // namespace
}  // namespace updraft::rt::sim
