// Unsigned 128-bit integers for the software extended type: the compiler's
// own where it has one, else a pair of 64-bit halves (MSVC, or
// GONIOGRID_X87_NO_INT128 to try the pair where the compiler has both).
#pragma once

#include <bit>
#include <cstdint>

namespace goniogrid::x87::u128 {

#if defined(__SIZEOF_INT128__) && !defined(GONIOGRID_X87_NO_INT128)

using U128 = unsigned __int128;

inline U128 Make(std::uint64_t hi, std::uint64_t lo) {
  return (static_cast<U128>(hi) << 64) | lo;
}
inline std::uint64_t Hi(U128 a) {
  return static_cast<std::uint64_t>(a >> 64);
}
inline std::uint64_t Lo(U128 a) {
  return static_cast<std::uint64_t>(a);
}
inline U128 Mul(std::uint64_t a, std::uint64_t b) {
  return static_cast<U128>(a) * b;
}
inline U128 Add(U128 a, U128 b) {
  return a + b;
}
inline U128 Sub(U128 a, U128 b) {
  return a - b;
}
inline bool Less(U128 a, U128 b) {
  return a < b;
}
// n in [0, 127].
inline U128 Shl(U128 a, int n) {
  return a << n;
}
inline U128 Shr(U128 a, int n) {
  return a >> n;
}
// The quotient and the remainder of a division by a 64-bit divisor.
inline U128 DivRem(U128 n, std::uint64_t d, std::uint64_t& remainder) {
  const U128 q = n / d;
  // n - q * d is below d: its low 64 bits are all of it (one division, not
  // a second for the remainder).
  remainder = static_cast<std::uint64_t>(n) - static_cast<std::uint64_t>(q) * d;
  return q;
}

#else

struct U128 {
  std::uint64_t H = 0;
  std::uint64_t L = 0;
};

inline U128 Make(std::uint64_t hi, std::uint64_t lo) {
  return {hi, lo};
}
inline std::uint64_t Hi(U128 a) {
  return a.H;
}
inline std::uint64_t Lo(U128 a) {
  return a.L;
}
inline U128 Mul(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32;
  const std::uint64_t b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
  const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
  return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & 0xFFFFFFFFu)};
}
inline U128 Add(U128 a, U128 b) {
  const std::uint64_t lo = a.L + b.L;
  return {a.H + b.H + (lo < a.L ? 1u : 0u), lo};
}
inline U128 Sub(U128 a, U128 b) {
  return {a.H - b.H - (a.L < b.L ? 1u : 0u), a.L - b.L};
}
inline bool Less(U128 a, U128 b) {
  return a.H < b.H || (a.H == b.H && a.L < b.L);
}
inline U128 Shl(U128 a, int n) {
  if (n == 0) return a;
  if (n >= 64) return {a.L << (n - 64), 0};
  return {(a.H << n) | (a.L >> (64 - n)), a.L << n};
}
inline U128 Shr(U128 a, int n) {
  if (n == 0) return a;
  if (n >= 64) return {0, a.H >> (n - 64)};
  return {a.H >> n, (a.L >> n) | (a.H << (64 - n))};
}
inline U128 DivRem(U128 n, std::uint64_t d, std::uint64_t& remainder) {
  // The high half alone, then the low half bit by bit: the remainder stays
  // below d, so its double and the next bit fit in 65 bits.
  U128 q{n.H / d, 0};
  std::uint64_t r = n.H % d;
  for (int bit = 63; bit >= 0; --bit) {
    const bool carry = (r >> 63) != 0;
    r = (r << 1) | ((n.L >> bit) & 1u);
    if (carry || r >= d) {
      r -= d;
      q.L |= std::uint64_t{1} << bit;
    }
  }
  remainder = r;
  return q;
}

#endif

inline bool IsZero(U128 a) {
  return Hi(a) == 0 && Lo(a) == 0;
}
inline int CountLeadingZeros(U128 a) {
  return Hi(a) != 0 ? std::countl_zero(Hi(a)) : 64 + std::countl_zero(Lo(a));
}
// Division by a divisor met more than once (Möller and Granlund's division
// by invariant integers): the divisor d has its top bit set, and its
// reciprocal v = floor((2^128 - 1) / d) - 2^64, made once by one division,
// turns each later division into two multiplications and at most two
// corrections, with the same quotient and remainder.
inline std::uint64_t Reciprocal(std::uint64_t d) {
  // (2^128 - 1) - 2^64 d is ~d * 2^64 + (2^64 - 1), and ~d < d: the quotient
  // fits in 64 bits.
  std::uint64_t unused;
  return Lo(DivRem(Make(~d, ~std::uint64_t{0}), d, unused));
}

// (hi * 2^64 + lo) / d with hi < d, by the reciprocal v of d: the quotient
// and the remainder.
#if defined(__GNUC__) || defined(__clang__)
[[gnu::always_inline]]
#endif
inline std::uint64_t DivRemBy(std::uint64_t hi, std::uint64_t lo, std::uint64_t d,
                              std::uint64_t v, std::uint64_t& remainder) {
  // An estimate of the quotient from the high half and v, at most one too
  // large or one too small; the remainder in 64 bits tells which.
  const U128 estimate = Add(Mul(v, hi), Make(hi, lo));
  std::uint64_t q = Hi(estimate) + 1;
  std::uint64_t r = lo - q * d;
  // r above the estimate's low half: q was one too large (r wrapped below 0).
  const std::uint64_t over = r > Lo(estimate) ? 1u : 0u;
  q -= over;
  r += d & (0 - over);
  if (r >= d) [[unlikely]] {
    ++q;
    r -= d;
  }
  remainder = r;
  return q;
}

// Shifted right by n (any n >= 0), the bits shifted out ORed into bit 0.
inline U128 ShrJam(U128 a, int n) {
  if (n == 0) return a;
  if (n >= 128) return Make(0, IsZero(a) ? 0 : 1);
  const U128 kept = Shr(a, n);
  const bool lost = !IsZero(Sub(a, Shl(kept, n)));
  return lost ? Make(Hi(kept), Lo(kept) | 1u) : kept;
}

}  // namespace goniogrid::x87::u128
