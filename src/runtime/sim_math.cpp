// The polynomials and constants are those of Sun's freely distributable fdlibm (k_sin, k_cos,
// s_atan, e_atan2; Copyright (C) 1993 by Sun Microsystems, Inc.: "Permission to use, copy,
// modify, and distribute this software is freely granted, provided that this notice is
// preserved."), whose errors stay under one unit in the last place. Only the argument
// handling differs: angles here come in degrees, which allow an exact reduction.
#include "runtime/sim_math.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace updraft::rt::sim {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A value held as hi + lo, hi being the rounded sum.
struct Pair {
  double hi, lo;
};

// a * b exactly, as a rounded product and its error (Dekker's product: no fused multiply-add,
// which the build forbids the compiler to form, and which not every host has). Exact while
// neither factor exceeds 2^995 and the error does not fall below the subnormals.
Pair exact_product(double a, double b) {
  constexpr double kSplit = 134217729.0;  // 2^27 + 1 cuts a double into two 26-bit halves
  const double ta = kSplit * a, tb = kSplit * b;
  const double ah = ta - (ta - a), al = a - ah;
  const double bh = tb - (tb - b), bl = b - bh;
  const double p = a * b;
  return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

// hi + lo renormalised, for |hi| >= |lo|.
Pair renormalised(double hi, double lo) {
  const double s = hi + lo;
  return {s, lo - (s - hi)};
}

// a + b exactly, as a rounded sum and its error, whichever is the larger (Knuth's sum).
Pair exact_sum(double a, double b) {
  const double s = a + b, bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// sin(x + y) for |x + y| <= pi/4, y the tail of x.
double kernel_sin(double x, double y) {
  if (std::fabs(x) < 0x1p-27) return x;  // x^3/6 is below half a unit of x
  constexpr double S1 = -1.66666666666666324348e-01, S2 = 8.33333333332248946124e-03,
                   S3 = -1.98412698298579493134e-04, S4 = 2.75573137070700676789e-06,
                   S5 = -2.50507602534068634195e-08, S6 = 1.58969099521155010221e-10;
  const double z = x * x, w = z * z;
  const double r = S2 + z * (S3 + z * S4) + z * w * (S5 + z * S6);
  const double v = z * x;
  return x - ((z * (0.5 * y - v * r) - y) - v * S1);
}

// cos(x + y) for |x + y| <= pi/4, y the tail of x.
double kernel_cos(double x, double y) {
  constexpr double C1 = 4.16666666666666019037e-02, C2 = -1.38888888888741095749e-03,
                   C3 = 2.48015872894767294178e-05, C4 = -2.75573143513906633035e-07,
                   C5 = 2.08757232129817482790e-09, C6 = -1.13596475577881948265e-11;
  const double z = x * x, w = z * z;
  const double r = z * (C1 + z * (C2 + z * C3)) + w * w * (C4 + z * (C5 + z * C6));
  const double hz = 0.5 * z;
  const double one_less = 1.0 - hz;
  return one_less + (((1.0 - one_less) - hz) + (z * r - x * y));
}

// pi/180 as hi + lo: the product with lo restores the bits a double of pi/180 lacks.
constexpr double kRadPerDegHi = 0x1.1df46a2529d39p-6, kRadPerDegLo = 0x1.5c1d8becdd291p-62;

constexpr double kPi = 0x1.921fb54442d18p+1, kPiLo = 0x1.1a62633145c07p-53;
constexpr double kHalfPi = kPi / 2, kQuarterPi = kPi / 4;  // halving is exact

// atan(t + tail) as hi + lo, for t >= 0, not NaN, the tail below half a unit of t: the caller
// may take it away from pi and still round once.
Pair atan_of_nonnegative(double t, double tail) {
  static constexpr double kAtanHi[] = {4.63647609000806093515e-01, 7.85398163397448278999e-01,
                                       9.82793723247329054082e-01, 1.57079632679489655800e+00};
  static constexpr double kAtanLo[] = {2.26987774529616870924e-17, 3.06161699786838301793e-17,
                                       1.39033110312309984516e-17, 6.12323399573676603587e-17};
  static constexpr double aT[] = {
      3.33333333333329318027e-01,  -1.99999999998764832476e-01, 1.42857142725034663711e-01,
      -1.11111104054623557880e-01, 9.09088713343650656196e-02,  -7.69187620504482999495e-02,
      6.66107313738753120669e-02,  -5.83357013379057348645e-02, 4.97687799461593236017e-02,
      -3.65315727442169155270e-02, 1.62858201153657823623e-02};
  if (t >= 0x1p66) return {kAtanHi[3], kAtanLo[3]};
  // The tail moves the result by its product with the derivative, 1 / (1 + t^2).
  const double moved = tail / (1.0 + t * t);
  // Around a point whose arctangent is known, atan(t) = atan(c) + atan((t - c) / (1 + c t)).
  int id = -1;
  if (t < 0.4375) {
    if (t < 0x1p-29) return {t, tail};
  } else if (t < 0.6875) {
    id = 0;
    t = (2.0 * t - 1.0) / (2.0 + t);
  } else if (t < 1.1875) {
    id = 1;
    t = (t - 1.0) / (t + 1.0);
  } else if (t < 2.4375) {
    id = 2;
    t = (t - 1.5) / (1.0 + 1.5 * t);
  } else {
    id = 3;
    t = -1.0 / t;
  }
  const double z = t * t, w = z * z;
  const double s1 =
      z * (aT[0] + w * (aT[2] + w * (aT[4] + w * (aT[6] + w * (aT[8] + w * aT[10])))));
  const double s2 = w * (aT[1] + w * (aT[3] + w * (aT[5] + w * (aT[7] + w * aT[9]))));
  if (id < 0) return renormalised(t, moved - t * (s1 + s2));
  return renormalised(kAtanHi[id], t - ((t * (s1 + s2) - kAtanLo[id]) - moved));
}

int binary_exponent(double v) {
  return static_cast<int>((std::bit_cast<uint64_t>(v) >> 52) & 0x7ff);
}

}  // namespace

SinCos sin_cos_deg(double deg) {
  if (!(std::fabs(deg) < kInf)) return {kNaN, kNaN};
  // fmod is exact, and each subtraction below is of two values within a factor of two of each
  // other, so exact too: the angle in [-45, 45] is the very angle asked for, less whole quarters.
  double a = std::fabs(deg);
  if (a >= 360.0) a = std::fmod(a, 360.0);
  int quarter = 0;
  if (a > 315.0) {
    a -= 360.0;
  } else if (a > 225.0) {
    quarter = 3;
    a -= 270.0;
  } else if (a > 135.0) {
    quarter = 2;
    a -= 180.0;
  } else if (a > 45.0) {
    quarter = 1;
    a -= 90.0;
  }
  const Pair p = exact_product(a, kRadPerDegHi);
  const Pair x = renormalised(p.hi, p.lo + a * kRadPerDegLo);
  const double s = kernel_sin(x.hi, x.lo), c = kernel_cos(x.hi, x.lo);
  SinCos out{s, c};
  if (quarter == 1) out = {c, -s};
  if (quarter == 2) out = {-s, -c};
  if (quarter == 3) out = {-c, s};
  if (std::signbit(deg)) out.sin = -out.sin;
  return out;
}

double atan2(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return x + y;
  const bool y_negative = std::signbit(y), x_negative = std::signbit(x);
  const auto signed_as_y = [&](double v) { return y_negative ? -v : v; };
  if (y == 0) return x_negative ? signed_as_y(kPi) : y;
  if (x == 0) return signed_as_y(kHalfPi);
  if (std::isinf(x)) {
    if (std::isinf(y)) return signed_as_y(x_negative ? 3.0 * kQuarterPi : kQuarterPi);
    return signed_as_y(x_negative ? kPi : 0.0);
  }
  if (std::isinf(y)) return signed_as_y(kHalfPi);
  const int k = binary_exponent(y) - binary_exponent(x);
  Pair z;
  if (k > 60) {
    return signed_as_y(kHalfPi + 0.5 * kPiLo);  // |y/x| > 2^60
  } else if (k < -60) {
    z = {x_negative ? 0.0 : std::fabs(y / x), 0.0};  // |y/x| < 2^-60: atan(t) rounds to t
  } else {
    // y / x rounded would cost up to half a unit more: its tail is carried into the arctangent.
    // The exponents are within 60 of each other here, so one power of two brings both where
    // the product below is exact.
    double ay = std::fabs(y), ax = std::fabs(x);
    if (std::max(ax, ay) > 0x1p500) {
      ax *= 0x1p-600;
      ay *= 0x1p-600;
    } else if (std::min(ax, ay) < 0x1p-500) {
      ax *= 0x1p600;
      ay *= 0x1p600;
    }
    const double q = ay / ax;
    const Pair qx = exact_product(q, ax);
    z = atan_of_nonnegative(q, ((ay - qx.hi) - qx.lo) / ax);
  }
  if (!x_negative) return signed_as_y(z.hi);
  const Pair d = exact_sum(kPi, -z.hi);
  return signed_as_y(d.hi + (d.lo + (kPiLo - z.lo)));
}

double hypot(double x, double y) {
  x = std::fabs(x);
  y = std::fabs(y);
  if (std::isinf(x) || std::isinf(y)) return kInf;
  if (std::isnan(x) || std::isnan(y)) return x + y;
  if (x < y) std::swap(x, y);
  if (y == 0 || x > y * 0x1p60) return x + y;  // y*y is below half a unit of x*x
  // Powers of two scale exactly: keep the squares far from overflow and from the subnormals.
  double scale = 1.0;
  if (x > 0x1p500) {
    scale = 0x1p600;
    x *= 0x1p-600;
    y *= 0x1p-600;
  } else if (y < 0x1p-500) {
    scale = 0x1p-600;
    x *= 0x1p600;
    y *= 0x1p600;
  }
  // The sum of the exact squares, then one Newton step on the rounded root.
  const Pair xx = exact_product(x, x), yy = exact_product(y, y);
  const Pair sum = renormalised(xx.hi, yy.hi);
  const Pair s = renormalised(sum.hi, sum.lo + xx.lo + yy.lo);
  const double root = std::sqrt(s.hi);
  const Pair rr = exact_product(root, root);
  const double residual = ((s.hi - rr.hi) - rr.lo) + s.lo;
  return (root + residual / (2.0 * root)) * scale;
}

}  // namespace updraft::rt::sim
