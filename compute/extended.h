// Extended-precision steps with the three faults checked at each step.
//
// Every named quantity of the grid is a float; each expression is evaluated in
// the 80-bit x87 extended type (Ext: long double on x86, the software type
// elsewhere) and rounded once where it is stored. The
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

#include "compute/quick_cot.h"
#include "x87/ext.h"

namespace goniogrid::ext {

// 180/pi and pi/180 as extended constants.
inline constexpr Ext kDegPerRad = FromBits(0x4004, 0xE52EE0D31E0FBDC3);  // 57.295779513082320877
inline constexpr Ext kRadPerDeg = FromBits(0x3FF9, 0x8EFA351294E9C8AE);  // 0.017453292519943295769

// The smallest magnitude that rounds past the largest float: halfway between
// FLT_MAX and 2^128, which rounds to even, i.e. up.
inline constexpr Ext kSingleOverflow = 0x1.ffffffp+127;

[[noreturn]] void ThrowZeroDivide();
[[noreturn]] void ThrowInvalidOp();
[[noreturn]] void ThrowOverflow();

namespace detail {

// An infinity is an overflow, a NaN an invalid operation. One comparison
// answers for both in the common case: NaN fails it.
inline Ext CheckedGeneral(Ext r) {
  if (!(ext::fabs(r) <= std::numeric_limits<Ext>::max())) [[unlikely]] {
    if (r != r) ThrowInvalidOp();
    ThrowOverflow();
  }
  return r;
}

// Rounds to single precision, to nearest, ties to even. A value beyond the
// single range is an overflow fault; underflow is silent.
inline float SingleGeneral(Ext v) {
  if (!(ext::fabs(v) < kSingleOverflow)) [[unlikely]] {
    if (v != v) ThrowInvalidOp();
    ThrowOverflow();
  }
  return static_cast<float>(v);
}

#if GONIOGRID_SOFT_EXTENDED
// The general steps out of line, so that the inline common cases below stay
// small and save no registers for them.
Ext CheckedOutOfLine(Ext r);
float SingleOutOfLine(Ext v);
#endif

GONIOGRID_X87_INLINE Ext Checked(Ext r) {
#if GONIOGRID_SOFT_EXTENDED
  // A normal number or a zero is finite: no comparison needed.
  if (x87::fast::IsOrdinary(r.Bits())) [[likely]]
    return r;
  return CheckedOutOfLine(r);
#else
  return CheckedGeneral(r);
#endif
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
GONIOGRID_X87_INLINE Ext Div(Ext a, Ext b) {
  if (b == 0) [[unlikely]] {
    if (a == 0) ThrowInvalidOp();
    ThrowZeroDivide();
  }
  return detail::Checked(a / b);
}

// Rounds to single precision, to nearest, ties to even. A value beyond the
// single range is an overflow fault; underflow is silent.
GONIOGRID_X87_INLINE float Single(Ext v) {
#if GONIOGRID_SOFT_EXTENDED
  // The common case in one step: a normal number of the single's normal
  // range (or a zero) rounds to a single without a fault, or is refused.
  unsigned ignored = 0;
  std::uint64_t bits;
  if (x87::fast::ToNarrow(v.Bits(), 23, -126, 127, ignored, bits)) [[likely]]
    return std::bit_cast<float>(static_cast<std::uint32_t>(bits));
  return detail::SingleOutOfLine(v);
#else
  return detail::SingleGeneral(v);
#endif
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
