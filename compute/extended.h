// Extended-precision steps with the three faults checked at each step.
//
// Every named quantity of the grid is a float; each expression is evaluated in
// the 80-bit x87 type (long double) and rounded once where it is stored. The
// faults are told from the operands and the result of each step, never from
// the FPU status word, so they do not depend on what the optimiser reorders.
#pragma once

namespace goniogrid::ext {

using Ext = long double;

// 180/pi and pi/180 as extended constants.
inline constexpr Ext kDegPerRad = 57.295779513082320877L;
inline constexpr Ext kRadPerDeg = 0.017453292519943295769L;

// Finite operands only (none other reach these steps: every step faults before
// it could produce an infinity or a NaN). Overflow of the result is a fault.
Ext Add(Ext a, Ext b);
Ext Sub(Ext a, Ext b);
Ext Mul(Ext a, Ext b);
// b == 0: invalid operation when a is 0, else division by zero.
Ext Div(Ext a, Ext b);

// Rounds to single precision, to nearest, ties to even. A value beyond the
// single range is an overflow fault; underflow is silent.
float Single(Ext v);

// Nearest integer, ties to even, as a single. Outside the signed 64-bit range
// is an invalid operation.
float Round(Ext v);

// Direction of (dy, dx) in degrees, in [-90, 90], rounded to single:
// arctan(dy / dx) with no quadrant correction.
float Direction(Ext dy, Ext dx);

// 1 / tan(a) rounded to single; a is in radians.
float Cot(float a);

// sqrt(a^2 + b^2) as m * sqrt(1 + (n/m)^2), m = max(|a|, |b|), n = min(|a|, |b|).
Ext Hypot(Ext a, Ext b);

}  // namespace goniogrid::ext
