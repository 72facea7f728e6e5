// The common cases of the software extended type, inline: + - * /, the
// comparisons and the rounding to float and double when the operands are
// normal numbers (or zeros, for the comparisons) and the result is normal
// too. The grid's sweep does some twenty of these per direction, all of
// that kind; a call, the classification of every encoding and the 128-bit
// normalisation of the general case would cost several times the
// arithmetic. Anything else (zeros in + - * /, subnormals, infinities, NaNs,
// unsupported encodings, results that overflow or underflow) goes to the
// general code (detail::...Slow), which gives every case and every fault.
// Included by x87/soft_extended.h.
#pragma once

#include <bit>
#include <cstdint>
#include <type_traits>

#include "x87/soft_extended.h"
#include "x87/u128.h"

namespace goniogrid::x87 {
namespace fast {

inline constexpr std::uint64_t kTop = 0x8000000000000000u;
inline constexpr std::int32_t kLargestExponent = 0x7FFE;

// Biased exponent 1 .. 0x7FFE with the integer bit set.
GONIOGRID_X87_INLINE bool IsNormal(TSoftExt a) {
  return static_cast<unsigned>(ExponentOf(a)) - 1u < 0x7FFEu && (a.Significand & kTop) != 0;
}

GONIOGRID_X87_INLINE bool IsZeroEncoding(TSoftExt a) {
  return (a.Significand | ExponentOf(a)) == 0;
}

// Both normal, tested without a branch between the two.
GONIOGRID_X87_INLINE bool BothNormal(TSoftExt a, TSoftExt b) {
  const unsigned exponents =
      static_cast<unsigned>(static_cast<unsigned>(ExponentOf(a)) - 1u < 0x7FFEu) &
      static_cast<unsigned>(static_cast<unsigned>(ExponentOf(b)) - 1u < 0x7FFEu);
  return (exponents & static_cast<unsigned>((a.Significand & b.Significand & kTop) != 0)) != 0;
}

// A normal number or a zero of either sign (a zero is the only encoding
// with a zero significand then).
GONIOGRID_X87_INLINE bool IsOrdinary(TSoftExt a) {
  return IsNormal(a) || IsZeroEncoding(a);
}

// Rounds `significand` (bit 63 set) with the bits below it in `extra` to
// nearest, ties to even, at the biased exponent `exponent` of the normal
// range, and packs it. False, with `out` untouched, when the rounding
// carries past the largest exponent (an overflow, left to the general code).
GONIOGRID_X87_INLINE bool RoundNormal(bool negative, std::int32_t exponent,
                                      std::uint64_t significand, std::uint64_t extra,
                                      unsigned& flags, TSoftExt& out) {
  // Without branches on the data: whether a result rounds up is as good as
  // random, and a mispredicted branch costs more than the rounding.
  flags |= extra != 0 ? kInexact : 0u;
  // Up when the rest is above half, or half with an odd significand: above
  // half less that last bit.
  significand += static_cast<std::uint64_t>(extra > kTop - (significand & 1u));
  if (significand == 0) [[unlikely]] {
    significand = kTop;
    if (++exponent > kLargestExponent) return false;
  }
  out = Pack(negative, static_cast<std::uint16_t>(exponent), significand);
  return true;
}

// The significand s shifted right by d >= 1 places below a 64-bit one: the
// part that stays in its 64 bits and the 64 bits below them, what falls
// further jammed into the lowest bit (d >= 64: none stays).
struct TAligned {
  std::uint64_t High;
  std::uint64_t Low;
};
GONIOGRID_X87_INLINE TAligned Align(std::uint64_t s, int d) {
  if (d < 64) return {s >> d, s << (64 - d)};
  if (d == 64) return {0, s};
  if (d < 128) return {0, (s >> (d - 64)) | ((s << (128 - d)) != 0 ? 1u : 0u)};
  return {0, 1};
}

// a + b (b negated when `negate_b`) of two numbers known to be normal: the
// rounded sum when it is normal too (or the zero of an exact cancellation,
// +0), false when it leaves the normal range.
GONIOGRID_X87_INLINE bool AddNormal(TSoftExt a, TSoftExt b, bool negate_b, unsigned& flags,
                                    TSoftExt& out) {
  const bool sign_a = SignOf(a), sign_b = SignOf(b) != negate_b;
  const std::int32_t ea = ExponentOf(a), eb = ExponentOf(b);
  // x the larger magnitude (selected, not branched on).
  // (Bitwise, not short-circuit: a branch on it would be mispredicted half
  // the time.)
  const bool b_larger = (ea < eb) | ((ea == eb) & (a.Significand < b.Significand));
  const bool sign_x = b_larger ? sign_b : sign_a, sign_y = b_larger ? sign_a : sign_b;
  const std::int32_t ex = b_larger ? eb : ea, ey = b_larger ? ea : eb;
  const std::uint64_t x = b_larger ? b.Significand : a.Significand;
  const std::uint64_t y = b_larger ? a.Significand : b.Significand;
  const int d = ex - ey;
  std::int32_t exponent = ex;
  std::uint64_t significand, extra;
  if (sign_x == sign_y) {
    const TAligned small = d == 0 ? TAligned{y, 0} : Align(y, d);
    const std::uint64_t sum = x + small.High;
    // A carry out of bit 63: one bit more, the last one shifted into the
    // extra ones (and what falls out of those jammed).
    const bool carry = sum < x;
    significand = carry ? (sum >> 1) | kTop : sum;
    extra = carry ? (small.Low >> 1) | (small.Low & 1u) | (sum << 63) : small.Low;
    exponent += carry ? 1 : 0;
    if (exponent > kLargestExponent) [[unlikely]]
      return false;
  } else if (d == 0) {
    // Exact: the difference of two significands of one exponent.
    const std::uint64_t difference = x - y;
    if (difference == 0) {
      out = Pack(false, 0, 0);
      return true;
    }
    const int shift = std::countl_zero(difference);
    exponent -= shift;
    if (exponent < 1) return false;
    significand = difference << shift;
    extra = 0;
  } else {
    // x * 2^64 minus the aligned y; exact for d < 64, and with y's jammed
    // bit below 64 places the difference is odd there, so no inexact result
    // looks like a tie.
    const TAligned small = Align(y, d);
    const std::uint64_t low = 0 - small.Low;
    std::uint64_t high = x - small.High - (small.Low != 0 ? 1u : 0u);
    std::uint64_t rest = low;
    int shift = 0;
    if (high == 0) {  // only with d == 1: rest >= 2^63
      high = rest;
      rest = 0;
      shift = 64;
    }
    // Normalised by 0 or more places (two shifts for the bits of `rest`, so
    // that none is by 64).
    const int more = std::countl_zero(high);
    high = (high << more) | ((rest >> 1) >> (63 - more));
    rest <<= more;
    shift += more;
    exponent -= shift;
    if (exponent < 1) return false;
    significand = high;
    extra = rest;
  }
  return RoundNormal(sign_x, exponent, significand, extra, flags, out);
}

// a + b (b negated when `negate_b`) of two normal numbers, or of a normal
// number and a zero.
GONIOGRID_X87_INLINE bool AddSigned(TSoftExt a, TSoftExt b, bool negate_b, unsigned& flags,
                                    TSoftExt& out) {
  if (!BothNormal(a, b)) [[unlikely]] {
    // A normal number plus or minus a zero is that number, exactly.
    if (IsNormal(a) && IsZeroEncoding(b)) {
      out = a;
      return true;
    }
    if (IsZeroEncoding(a) && IsNormal(b)) {
      out = negate_b ? Neg(b) : b;
      return true;
    }
    return false;
  }
  return AddNormal(a, b, negate_b, flags, out);
}

// a * b of two numbers known to be normal, when the product is normal.
GONIOGRID_X87_INLINE bool MulNormal(TSoftExt a, TSoftExt b, unsigned& flags, TSoftExt& out) {
  const u128::U128 product = u128::Mul(a.Significand, b.Significand);
  std::uint64_t high = u128::Hi(product), low = u128::Lo(product);
  // The product of two significands in [2^63, 2^64) has its integer bit
  // at 127 or 126.
  std::int32_t exponent = ExponentOf(a) + ExponentOf(b) - kBias;
  if ((high & kTop) != 0) {
    ++exponent;
  } else {
    high = (high << 1) | (low >> 63);
    low <<= 1;
  }
  if (exponent < 1 || exponent > kLargestExponent) return false;
  return RoundNormal(SignOf(a) != SignOf(b), exponent, high, low, flags, out);
}

GONIOGRID_X87_INLINE bool Mul(TSoftExt a, TSoftExt b, unsigned& flags, TSoftExt& out) {
  if (!BothNormal(a, b)) [[unlikely]]
    return false;
  return MulNormal(a, b, flags, out);
}

// A normal divisor with the reciprocal of its significand (u128::Reciprocal),
// for dividing by it more than once at the cost of multiplications.
struct TDivisor {
  TSoftExt Bits;
  std::uint64_t Reciprocal;
};
GONIOGRID_X87_INLINE TDivisor Prepare(TSoftExt b) {
  return {b, u128::Reciprocal(b.Significand)};
}

// a / b of a number known to be normal by a prepared normal divisor, when
// the quotient is normal.
GONIOGRID_X87_INLINE bool DivNormalBy(TSoftExt a, const TDivisor& b, unsigned& flags,
                                      TSoftExt& out) {
  const std::uint64_t x = a.Significand, y = b.Bits.Significand;
  std::int32_t exponent = ExponentOf(a) - ExponentOf(b.Bits) + kBias;
  // The numerator shifted so that the quotient has exactly 64 bits:
  // x * 2^63 / y in [2^63, 2^64) when x >= y, else x * 2^64 / y. Its high
  // half is below y either way.
  // Selected by arithmetic, not branched on: which it is is as good as
  // random.
  const unsigned shifted = x >= y ? 1u : 0u;
  const std::uint64_t hi = x >> shifted;
  const std::uint64_t lo = (x << 63) & (0 - std::uint64_t{shifted});
  exponent -= static_cast<std::int32_t>(1u - shifted);
  if (exponent < 1 || exponent > kLargestExponent) return false;
  std::uint64_t remainder;
  const std::uint64_t quotient = u128::DivRemBy(hi, lo, y, b.Reciprocal, remainder);
  // The next bit is set when the remainder is at least half the divisor.
  // Below it, any bit: the remainder is neither zero nor exactly half
  // (with the guard bit set it cannot be zero, without it not half).
  const std::uint64_t guard = remainder >= y - remainder ? kTop : 0;
  const std::uint64_t sticky =
      static_cast<std::uint64_t>(remainder != 0) & static_cast<std::uint64_t>(remainder != y - remainder);
  return RoundNormal(SignOf(a) != SignOf(b.Bits), exponent, quotient, guard | sticky, flags, out);
}

// a / b of two numbers known to be normal, when the quotient is normal:
// through the divisor's reciprocal, so that a divisor prepared once
// (TDivisor) gives the very same quotient.
GONIOGRID_X87_INLINE bool DivNormal(TSoftExt a, TSoftExt b, unsigned& flags, TSoftExt& out) {
  return DivNormalBy(a, Prepare(b), flags, out);
}

GONIOGRID_X87_INLINE bool Div(TSoftExt a, TSoftExt b, unsigned& flags, TSoftExt& out) {
  if (!BothNormal(a, b)) [[unlikely]]
    return false;
  return DivNormal(a, b, flags, out);
}

// a < b of two ordinary values (+0 and -0 alike).
GONIOGRID_X87_INLINE bool Less(TSoftExt a, TSoftExt b) {
  const bool negative_a = SignOf(a) && a.Significand != 0;
  const bool negative_b = SignOf(b) && b.Significand != 0;
  if (negative_a != negative_b) return negative_a;
  const std::uint16_t ea = ExponentOf(a), eb = ExponentOf(b);
  const bool smaller = ea < eb || (ea == eb && a.Significand < b.Significand);
  const bool larger = ea > eb || (ea == eb && a.Significand > b.Significand);
  return negative_a ? larger : smaller;
}

GONIOGRID_X87_INLINE bool Equal(TSoftExt a, TSoftExt b) {
  return a == b || (a.Significand == 0 && b.Significand == 0);
}

// The bits of a number known to be normal rounded to a narrower format's
// normal range (`fraction_bits` stored bits, exponents min .. max): false
// when it lies outside that range or the rounding overflows.
GONIOGRID_X87_INLINE bool ToNarrowNormal(TSoftExt a, int fraction_bits, int min_exponent,
                                         int max_exponent, unsigned& flags, std::uint64_t& bits) {
  int e = ExponentOf(a) - kBias;
  if (e < min_exponent || e > max_exponent) return false;
  const int drop = 63 - fraction_bits;
  std::uint64_t kept = a.Significand >> drop;
  const std::uint64_t rest = a.Significand << (64 - drop);
  flags |= rest != 0 ? kInexact : 0u;
  kept += static_cast<std::uint64_t>(rest > kTop - (kept & 1u));  // ties to even
  if ((kept >> (fraction_bits + 1)) != 0) [[unlikely]] {  // carried into a new bit
    kept >>= 1;
    if (++e > max_exponent) return false;
  }
  const int exponent_bits = max_exponent == 127 ? 8 : 11;
  bits = (SignOf(a) ? std::uint64_t{1} << (fraction_bits + exponent_bits) : 0) |
         (static_cast<std::uint64_t>(e + max_exponent) << fraction_bits) |
         (kept & ((std::uint64_t{1} << fraction_bits) - 1));
  return true;
}
// The same of a normal number or a zero (the zero exactly), false for any
// other encoding.
GONIOGRID_X87_INLINE bool ToNarrow(TSoftExt a, int fraction_bits, int min_exponent,
                                   int max_exponent, unsigned& flags, std::uint64_t& bits) {
  if (!IsNormal(a)) {
    if (a.Significand != 0 || ExponentOf(a) != 0) return false;
    bits = SignOf(a) ? std::uint64_t{1} << (fraction_bits + (max_exponent == 127 ? 8 : 11)) : 0;
    return true;
  }
  return ToNarrowNormal(a, fraction_bits, min_exponent, max_exponent, flags, bits);
}

}  // namespace fast

namespace detail {

// The common case, else the general code: `common` takes the faults of the
// one, `general` those of the other (the same place, or apart when they are
// not kept, so that the optimiser can drop the common case's).
template <auto Common, auto General>
GONIOGRID_X87_INLINE TSoftExt Either(TSoftExt a, TSoftExt b, unsigned& common, unsigned& general) {
  TSoftExt r;
  if (Common(a, b, common, r)) [[likely]]
    return r;
  return General(a, b, general);
}
template <auto Compare, auto General>
GONIOGRID_X87_INLINE bool Compared(TSoftExt a, TSoftExt b, unsigned& flags) {
  if (fast::IsOrdinary(a) && fast::IsOrdinary(b)) [[likely]]
    return Compare(a, b);
  return General(a, b, flags);
}
template <typename T, int FractionBits, int MinExponent, int MaxExponent, auto General>
GONIOGRID_X87_INLINE T Narrowed(TSoftExt a, unsigned& common, unsigned& general) {
  using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
  std::uint64_t bits;
  if (fast::ToNarrow(a, FractionBits, MinExponent, MaxExponent, common, bits)) [[likely]]
    return std::bit_cast<T>(static_cast<Bits>(bits));
  return General(a, general);
}

}  // namespace detail

namespace fast {

GONIOGRID_X87_INLINE bool Add(TSoftExt a, TSoftExt b, unsigned& flags, TSoftExt& out) {
  return AddSigned(a, b, false, flags, out);
}
GONIOGRID_X87_INLINE bool Sub(TSoftExt a, TSoftExt b, unsigned& flags, TSoftExt& out) {
  return AddSigned(a, b, true, flags, out);
}
GONIOGRID_X87_INLINE bool LessEqual(TSoftExt a, TSoftExt b) {
  return !Less(b, a);
}

}  // namespace fast

GONIOGRID_X87_INLINE TSoftExt Add(TSoftExt a, TSoftExt b, unsigned& flags) {
  return detail::Either<fast::Add, detail::AddSlow>(a, b, flags, flags);
}
GONIOGRID_X87_INLINE TSoftExt Sub(TSoftExt a, TSoftExt b, unsigned& flags) {
  return detail::Either<fast::Sub, detail::SubSlow>(a, b, flags, flags);
}
GONIOGRID_X87_INLINE TSoftExt Mul(TSoftExt a, TSoftExt b, unsigned& flags) {
  return detail::Either<fast::Mul, detail::MulSlow>(a, b, flags, flags);
}
GONIOGRID_X87_INLINE TSoftExt Div(TSoftExt a, TSoftExt b, unsigned& flags) {
  return detail::Either<fast::Div, detail::DivSlow>(a, b, flags, flags);
}
GONIOGRID_X87_INLINE bool Equal(TSoftExt a, TSoftExt b, unsigned& flags) {
  return detail::Compared<fast::Equal, detail::EqualSlow>(a, b, flags);
}
GONIOGRID_X87_INLINE bool Less(TSoftExt a, TSoftExt b, unsigned& flags) {
  return detail::Compared<fast::Less, detail::LessSlow>(a, b, flags);
}
GONIOGRID_X87_INLINE bool LessEqual(TSoftExt a, TSoftExt b, unsigned& flags) {
  return detail::Compared<fast::LessEqual, detail::LessEqualSlow>(a, b, flags);
}
GONIOGRID_X87_INLINE float ToFloat(TSoftExt a, unsigned& flags) {
  return detail::Narrowed<float, 23, -126, 127, detail::ToFloatSlow>(a, flags, flags);
}
GONIOGRID_X87_INLINE double ToDouble(TSoftExt a, unsigned& flags) {
  return detail::Narrowed<double, 52, -1022, 1023, detail::ToDoubleSlow>(a, flags, flags);
}

// The same with the faults not kept (the value type's operators): the
// common case's flags are a local of its own that nothing reads, so that the
// optimiser drops them; only the general code gets a place to put its own.
namespace quiet {

GONIOGRID_X87_INLINE TSoftExt Add(TSoftExt a, TSoftExt b) {
  unsigned unread = 0, flags = 0;
  return detail::Either<fast::Add, detail::AddSlow>(a, b, unread, flags);
}
GONIOGRID_X87_INLINE TSoftExt Sub(TSoftExt a, TSoftExt b) {
  unsigned unread = 0, flags = 0;
  return detail::Either<fast::Sub, detail::SubSlow>(a, b, unread, flags);
}
GONIOGRID_X87_INLINE TSoftExt Mul(TSoftExt a, TSoftExt b) {
  unsigned unread = 0, flags = 0;
  return detail::Either<fast::Mul, detail::MulSlow>(a, b, unread, flags);
}
GONIOGRID_X87_INLINE TSoftExt Div(TSoftExt a, TSoftExt b) {
  unsigned unread = 0, flags = 0;
  return detail::Either<fast::Div, detail::DivSlow>(a, b, unread, flags);
}
GONIOGRID_X87_INLINE float ToFloat(TSoftExt a) {
  unsigned unread = 0, flags = 0;
  return detail::Narrowed<float, 23, -126, 127, detail::ToFloatSlow>(a, unread, flags);
}
GONIOGRID_X87_INLINE double ToDouble(TSoftExt a) {
  unsigned unread = 0, flags = 0;
  return detail::Narrowed<double, 52, -1022, 1023, detail::ToDoubleSlow>(a, unread, flags);
}

}  // namespace quiet

}  // namespace goniogrid::x87
