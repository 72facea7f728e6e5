// Extended-precision steps with the three faults checked at each step.
//
// Every named quantity of the grid is a float; each expression is evaluated in
// the 80-bit x87 type (long double) and rounded once where it is stored. The
// faults are told from the operands and the result of each step, never from
// the FPU status word, so they do not depend on what the optimiser reorders.
//
// The checked steps are inline: the sweep calls them some twenty times per
// direction, and a call each would cost more than the arithmetic. Only the
// throws are out of line.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace goniogrid::ext {

using Ext = long double;

// The arithmetic of Ext, as --version names it in its second line.
inline constexpr char kArithmetic[] = "x87 extended";

// 180/pi and pi/180 as extended constants.
inline constexpr Ext kDegPerRad = 57.295779513082320877L;
inline constexpr Ext kRadPerDeg = 0.017453292519943295769L;

// The smallest magnitude that rounds past the largest float: halfway between
// FLT_MAX and 2^128, which rounds to even, i.e. up.
inline constexpr Ext kSingleOverflow = 0x1.ffffffp+127L;

[[noreturn]] void ThrowZeroDivide();
[[noreturn]] void ThrowInvalidOp();
[[noreturn]] void ThrowOverflow();

namespace detail {

// An infinity is an overflow, a NaN an invalid operation. One comparison
// answers for both in the common case: NaN fails it.
inline Ext Checked(Ext r) {
  if (!(std::fabs(r) <= std::numeric_limits<Ext>::max())) [[unlikely]] {
    if (r != r) ThrowInvalidOp();
    ThrowOverflow();
  }
  return r;
}

}  // namespace detail

// Finite operands only (none other reach these steps: every step faults before
// it could produce an infinity or a NaN). Overflow of the result is a fault.
inline Ext Add(Ext a, Ext b) {
  return detail::Checked(a + b);
}
inline Ext Sub(Ext a, Ext b) {
  return detail::Checked(a - b);
}
inline Ext Mul(Ext a, Ext b) {
  return detail::Checked(a * b);
}

// b == 0: invalid operation when a is 0, else division by zero.
inline Ext Div(Ext a, Ext b) {
  if (b == 0) [[unlikely]] {
    if (a == 0) ThrowInvalidOp();
    ThrowZeroDivide();
  }
  return detail::Checked(a / b);
}

// Rounds to single precision, to nearest, ties to even. A value beyond the
// single range is an overflow fault; underflow is silent.
inline float Single(Ext v) {
  if (!(std::fabs(v) < kSingleOverflow)) [[unlikely]] {
    if (v != v) ThrowInvalidOp();
    ThrowOverflow();
  }
  return static_cast<float>(v);
}

// Nearest integer, ties to even, as a single. Outside the signed 64-bit range
// is an invalid operation.
float Round(Ext v);

// Direction of (dy, dx) in degrees, in [-90, 90], rounded to single:
// arctan(dy / dx) with no quadrant correction.
float Direction(Ext dy, Ext dx);

// 1 / tan(a) in extended precision rounded to single; a is in radians. The
// reference that Cot must always equal.
float CotExtended(float a);

namespace detail {

// How far 1/tan(a) computed in double may lie from the extended quotient,
// in units of the last place of the double quotient: libm's tan within 4 ulp
// of its own result (it is documented within a few; measured within 0.62),
// which is at most 8 ulp of the quotient, the division within 0.5, and the
// extended quotient within 2^-61 of the exact cotangent, relative (under
// 0.01 ulp of a double). 16 leaves room to spare.
inline constexpr std::uint64_t kQuickCotErrorUlps = 16;

// The double's 29 low significand bits are the ones a rounding to single
// drops; their pattern 2^28 is the halfway point between two singles.
inline constexpr std::uint64_t kDroppedMask = (std::uint64_t{1} << 29) - 1;
inline constexpr std::uint64_t kHalfway = std::uint64_t{1} << 28;

}  // namespace detail

// The largest argument QuickCot takes: 2 pi rounded up to a float, so that
// every angle the sweep makes is in its range.
inline constexpr float kQuickCotMax = 6.2831855f;

// 1 / tan(a) rounded to single, computed in double, when that decides the
// rounding to single beyond doubt: the double quotient, within its error
// bound, lies on one side of the halfway point between two singles (Ziv's
// rounding test). Then it stores the single that CotExtended(a) gives and
// returns true. It returns false, storing nothing, when the quotient is too
// close to a halfway point, when |a| > kQuickCotMax, and when the cotangent
// is not a normal single below 2^127 (a = 0, tiny a: the faults).
inline bool QuickCot(float a, float& cot) {
  const double x = a;
  if (!(std::fabs(x) <= kQuickCotMax)) return false;
  const double q = 1.0 / std::tan(x);
  const double aq = std::fabs(q);
  // In the normal single range the dropped bits tell the halfway points
  // exactly; past 2^127 the rounding may reach the overflow.
  if (!(aq >= 0x1p-126 && aq < 0x1p127)) return false;
  const std::uint64_t dropped = std::bit_cast<std::uint64_t>(q) & detail::kDroppedMask;
  const std::uint64_t from_halfway =
      dropped > detail::kHalfway ? dropped - detail::kHalfway : detail::kHalfway - dropped;
  if (from_halfway <= detail::kQuickCotErrorUlps) return false;
  cot = static_cast<float>(q);
  return true;
}

// 1 / tan(a) rounded to single, always equal to CotExtended(a): QuickCot
// where it decides, else (and for every fault) the extended path.
inline float Cot(float a) {
  float cot;
  if (QuickCot(a, cot)) [[likely]]
    return cot;
  return CotExtended(a);
}

// sqrt(a^2 + b^2) as m * sqrt(1 + (n/m)^2), m = max(|a|, |b|), n = min(|a|, |b|).
Ext Hypot(Ext a, Ext b);

}  // namespace goniogrid::ext
