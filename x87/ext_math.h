// The math functions of the extended type, named as the std ones, so that
//   namespace ext { using std::atan; using x87::atan; }
// calls either for long double or for x87::Extended. Plain integer
// arithmetic: the same bits on every processor, whatever its libm.
//
// atan, atan2, sin, cos, tan and hypot are correctly rounded (to nearest,
// ties to even, with the gradual underflow) for every finite argument, asin
// and acos for every argument in [-1, 1]; fmod,
// floor, ceil, trunc, round and nearbyint are exact. Zeros, infinities and
// NaNs give the values glibc's long double functions give on x86-64 (a NaN
// result is some quiet NaN). Faults are not reported.
#pragma once

#include "x87/extended.h"

namespace goniogrid::x87 {

// In (-pi/2, pi/2); atan(+-inf) = +-pi/2 rounded.
Extended atan(Extended a);
// The angle of (x, y) in [-pi, pi], with C's quadrant and sign rules for
// zeros and infinities (atan2(+-0, -0) = +-pi, atan2(+-0, +0) = +-0, ...).
Extended atan2(Extended y, Extended x);
// In [-pi/2, pi/2] and [0, pi]; a NaN outside [-1, 1].
Extended asin(Extended a);
Extended acos(Extended a);

// In [-pi/2, pi/2] and [0, pi]: asin(+-0) = +-0, asin(+-1) = +-pi/2 rounded,
// acos(1) = +0, acos(-1) = pi rounded; a NaN beyond [-1, 1].
Extended asin(Extended a);
Extended acos(Extended a);

// sin(+-0) = +-0, cos(+-0) = 1, tan(+-0) = +-0; an infinity gives a NaN.
Extended sin(Extended a);
Extended cos(Extended a);
Extended tan(Extended a);

// sqrt(x^2 + y^2) without overflow or underflow on the way; an infinity
// wins over a NaN.
Extended hypot(Extended x, Extended y);
// x - n y with n = trunc(x / y), exact, the sign of x.
Extended fmod(Extended x, Extended y);

// Integral values, exact: round takes halves away from zero, nearbyint to
// even (as rint).
Extended floor(Extended a);
Extended ceil(Extended a);
Extended trunc(Extended a);
Extended round(Extended a);
Extended nearbyint(Extended a);

// A NaN operand gives the other operand; of +0 and -0 fmin gives the first,
// fmax the second.
Extended fmin(Extended x, Extended y);
Extended fmax(Extended x, Extended y);

}  // namespace goniogrid::x87
