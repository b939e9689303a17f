// The simulation's own sine, cosine, arctangent and hypotenuse. The C library's versions round
// differently from one host to the next (glibc on the desktop, musl in the browser), and a
// flight recorded on a phone must replay bit for bit on the desktop, so these use nothing but
// IEEE additions, multiplications, divisions and square roots, which every host rounds alike.
// Each is within one unit in the last place of the true value. Drawing may keep the C library.
#pragma once

namespace updraft::rt {

struct SinCos {
  double sin, cos;
};

namespace sim {

// The sine and cosine of an angle in degrees. The angle is brought into [-45, 45] around its
// nearest multiple of 90 without rounding, so multiples of 90 give exactly 0 and +-1 (sin 180
// is 0, cos 90 is 0), and an angle and that angle plus any number of turns give the same bits.
// Infinities and NaN give NaN.
SinCos sin_cos_deg(double deg);

// The angle of (x, y) in radians, in [-pi, pi], with the C library's rules for zeros,
// infinities and NaN.
double atan2(double y, double x);

// sqrt(x*x + y*y) without overflow or underflow on the way: an infinity gives infinity, even
// beside a NaN.
double hypot(double x, double y);

}  // namespace sim
}  // namespace updraft::rt
