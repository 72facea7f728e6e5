// The steps of the sweep on values known to be normal, for the software
// extended type: each gives the very bits of the extended operation (the
// inline common cases of x87/soft_fast.h, without their tests of the
// operands), or false when its result would not be a normal number, so that
// a run of them needs no test of what the one before made and no check for
// infinities, NaNs and zero divisors. A caller that meets false does the
// whole computation again with the checked steps, which meet the fault (or
// the zero, or the subnormal) where it is.
#pragma once

#include <bit>
#include <cstdint>

#include "x87/soft_extended.h"

namespace goniogrid::ext::normal {

using x87::TSoftExt;

// Whether a value can enter the steps as a normal operand.
GONIOGRID_X87_INLINE bool IsNormal(TSoftExt a) {
  return x87::fast::IsNormal(a);
}

// a + b and a - b: a normal, b normal or a zero (an exact a then). False
// when the result is not normal (an exact cancellation to zero included).
GONIOGRID_X87_INLINE bool Add(TSoftExt a, TSoftExt b, TSoftExt& out) {
  if (x87::fast::IsZeroEncoding(b)) {
    out = a;
    return true;
  }
  unsigned unread = 0;
  return x87::fast::AddNormal(a, b, false, unread, out) && out.Significand != 0;
}
GONIOGRID_X87_INLINE bool Sub(TSoftExt a, TSoftExt b, TSoftExt& out) {
  if (x87::fast::IsZeroEncoding(b)) {
    out = a;
    return true;
  }
  unsigned unread = 0;
  return x87::fast::AddNormal(a, b, true, unread, out) && out.Significand != 0;
}

// a / b, both normal, b prepared (its reciprocal made once).
using x87::fast::TDivisor;
GONIOGRID_X87_INLINE TDivisor Prepare(TSoftExt b) {
  return x87::fast::Prepare(b);
}
GONIOGRID_X87_INLINE bool Div(TSoftExt a, const TDivisor& b, TSoftExt& out) {
  unsigned unread = 0;
  return x87::fast::DivNormalBy(a, b, unread, out);
}

// Rounded to a single of the single's normal range; false outside it.
GONIOGRID_X87_INLINE bool Single(TSoftExt a, float& out) {
  unsigned unread = 0;
  std::uint64_t bits;
  if (!x87::fast::ToNarrowNormal(a, 23, -126, 127, unread, bits)) return false;
  out = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
  return true;
}

}  // namespace goniogrid::ext::normal
