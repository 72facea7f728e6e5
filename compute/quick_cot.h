// The cotangent decided in double where that settles its single: no long
// double here, so that the extended path (compute/extended.h) and the one
// without it (compute/cot_settled.h) share the one quick path.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

namespace goniogrid::ext {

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

}  // namespace goniogrid::ext
