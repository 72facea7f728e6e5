// Unsigned fixed point of N 64-bit words for the extended math functions:
// value = integer / 2^(64N - 4), so 4 integer bits (values below 16) and
// F = 64N - 4 fraction bits; one unit of the last place (ulp) is 2^-F. The
// first N words of a constant of ext_tables.h are its value at N words.
//
// Every operation either is exact or truncates (rounds toward zero) by less
// than one ulp; the error bounds of the callers count in these ulps. The
// callers keep every value and every product below 16.
//
// And the rounding of such a value, times a power of two, to the extended
// format (nearest, ties to even, with the gradual underflow), with Ziv's
// test: an approximation with a bound on its error gives the correctly
// rounded result when both ends of its interval round alike.
#pragma once

#include <bit>
#include <cstdint>
#include <type_traits>

#include "x87/soft_extended.h"
#include "x87/u128.h"

namespace goniogrid::x87::emath {

template <int N>
struct TFix {
  static constexpr int kFraction = 64 * N - 4;
  std::uint64_t W[N] = {};  // W[0] is the least significant word
};

template <int N>
TFix<N> One() {
  TFix<N> r;
  r.W[N - 1] = std::uint64_t{1} << 60;
  return r;
}

// The first N words of a table constant (most significant word first).
template <int N>
TFix<N> FromTable(const std::uint64_t* most_significant_first) {
  TFix<N> r;
  for (int i = 0; i < N; ++i) r.W[N - 1 - i] = most_significant_first[i];
  return r;
}

template <int N>
bool IsZero(const TFix<N>& a) {
  for (int i = 0; i < N; ++i)
    if (a.W[i] != 0) return false;
  return true;
}

template <int N>
bool Less(const TFix<N>& a, const TFix<N>& b) {
  for (int i = N - 1; i >= 0; --i)
    if (a.W[i] != b.W[i]) return a.W[i] < b.W[i];
  return false;
}

template <int N>
TFix<N> Add(const TFix<N>& a, const TFix<N>& b) {
  TFix<N> r;
  std::uint64_t carry = 0;
  for (int i = 0; i < N; ++i) {
    const std::uint64_t s = a.W[i] + b.W[i];
    const std::uint64_t c1 = s < a.W[i] ? 1u : 0u;
    r.W[i] = s + carry;
    carry = c1 + (r.W[i] < s ? 1u : 0u);
  }
  return r;
}

// a - b for a >= b.
template <int N>
TFix<N> Sub(const TFix<N>& a, const TFix<N>& b) {
  TFix<N> r;
  std::uint64_t borrow = 0;
  for (int i = 0; i < N; ++i) {
    const std::uint64_t d = a.W[i] - b.W[i];
    const std::uint64_t b1 = a.W[i] < b.W[i] ? 1u : 0u;
    r.W[i] = d - borrow;
    borrow = b1 + (d < borrow ? 1u : 0u);
  }
  return r;
}

// a + k ulp (the caller keeps it below 16).
template <int N>
TFix<N> AddUlps(const TFix<N>& a, std::uint64_t k) {
  TFix<N> b;
  b.W[0] = k;
  return Add(a, b);
}

// The highest set bit (0 .. 64N - 1), -1 for zero.
template <int N>
int TopBit(const TFix<N>& a) {
  for (int i = N - 1; i >= 0; --i)
    if (a.W[i] != 0) return 64 * i + 63 - std::countl_zero(a.W[i]);
  return -1;
}

// Shifted by any n >= 0; bits shifted out are lost.
template <int N>
TFix<N> Shr(const TFix<N>& a, int n) {
  TFix<N> r;
  const int words = n / 64, bits = n % 64;
  for (int i = 0; i + words < N; ++i) {
    std::uint64_t w = a.W[i + words] >> bits;
    if (bits != 0 && i + words + 1 < N) w |= a.W[i + words + 1] << (64 - bits);
    r.W[i] = w;
  }
  return r;
}
template <int N>
TFix<N> Shl(const TFix<N>& a, int n) {
  TFix<N> r;
  const int words = n / 64, bits = n % 64;
  for (int i = N - 1; i >= words; --i) {
    std::uint64_t w = a.W[i - words] << bits;
    if (bits != 0 && i - words - 1 >= 0) w |= a.W[i - words - 1] >> (64 - bits);
    r.W[i] = w;
  }
  return r;
}

// m * 2^(exponent) for a 64-bit integer m, truncated to the fraction bits
// (m's lowest bit lies at bit position F + exponent).
template <int N>
TFix<N> FromInteger(std::uint64_t m, int exponent) {
  TFix<N> r;
  r.W[0] = m;
  const int position = TFix<N>::kFraction + exponent;
  return position >= 0 ? Shl(r, position) : Shr(r, -position);
}

// The truncated product (a * b < 16).
template <int N>
TFix<N> Mul(const TFix<N>& a, const TFix<N>& b) {
  std::uint64_t p[2 * N] = {};
  for (int i = 0; i < N; ++i) {
    std::uint64_t carry = 0;
    for (int j = 0; j < N; ++j) {
      u128::U128 t = u128::Mul(a.W[i], b.W[j]);
      t = u128::Add(t, u128::Make(0, p[i + j]));
      t = u128::Add(t, u128::Make(0, carry));
      p[i + j] = u128::Lo(t);
      carry = u128::Hi(t);
    }
    p[i + N] = carry;
  }
  // The product has 2F fraction bits: drop F = 64N - 4 of them.
  TFix<N> r;
  for (int i = 0; i < N; ++i) r.W[i] = (p[N - 1 + i] >> 60) | (p[N + i] << 4);
  return r;
}

// Exact while a * k < 16.
template <int N>
TFix<N> MulSmall(const TFix<N>& a, std::uint64_t k) {
  TFix<N> r;
  std::uint64_t carry = 0;
  for (int i = 0; i < N; ++i) {
    const u128::U128 t = u128::Add(u128::Mul(a.W[i], k), u128::Make(0, carry));
    r.W[i] = u128::Lo(t);
    carry = u128::Hi(t);
  }
  return r;
}

// Truncated quotient by a positive integer.
template <int N>
TFix<N> DivSmall(const TFix<N>& a, std::uint64_t d) {
  TFix<N> r;
  std::uint64_t remainder = 0;
  for (int i = N - 1; i >= 0; --i) {
    std::uint64_t next = 0;
    r.W[i] = u128::Lo(u128::DivRem(u128::Make(remainder, a.W[i]), d, next));
    remainder = next;
  }
  return r;
}

// The number of Newton steps that take the reciprocal's seed (relative
// error below 2^-61.9, so absolute below 2^-60.9) to an error of at most
// 2^(3-F): a step maps an error e to v * e^2 + 3 ulp <= 2 e^2 + 3 ulp.
constexpr int ReciprocalSteps(int fraction_bits) {
  int steps = 0;
  // -log2 of the error, rounded down.
  int bits = 60;
  while (bits < fraction_bits - 3) {
    bits = 2 * bits - 1;
    ++steps;
  }
  return steps;
}

// 1/v for v in [1/2, 2], with an error of at most 16 ulp (for v exact).
//
// The seed: the top 64 bits s of v (v = s * 2^(t - 63 - F) with t its top
// bit, truncated by less than 2^-63 relative) and q = floor((2^127 - 1)/s),
// in [2^63, 2^64), so 1/v ~ q * 2^(F - 64 - t) with a relative error below
// 2^-62 + 2^-63. Each Newton step r' = r (2 - v r) has the exact error
// v (1/v - r)^2 and adds at most 3 ulp of truncation (one in v r, one in
// the product, and r < 2 times the first). The step count makes the last
// square at most 2^(3-F) = 8 ulp; 8 + 3 <= 16.
template <int N>
TFix<N> Reciprocal(const TFix<N>& v) {
  constexpr int F = TFix<N>::kFraction;
  const int t = TopBit(v);
  const TFix<N> top = Shr(v, t - 63);
  const std::uint64_t s = top.W[0];
  std::uint64_t unused = 0;
  const std::uint64_t q =
      u128::Lo(u128::DivRem(u128::Make(0x7FFFFFFFFFFFFFFFu, ~std::uint64_t{0}), s, unused));
  TFix<N> r = FromInteger<N>(q, F - 64 - t);
  const TFix<N> two = Add(One<N>(), One<N>());
  for (int step = 0; step < ReciprocalSteps(F); ++step) r = Mul(r, Sub(two, Mul(v, r)));
  return r;
}

// floor(sqrt(t)) for t in [2^126, 2^128): a root in [2^63, 2^64), exact.
std::uint64_t Root128(u128::U128 t);

// An approximation of a positive value: (V + d) * 2^Scale for some |d| <=
// Err ulp of the fixed point V.
template <int N>
struct TApprox {
  TFix<N> V;
  std::uint64_t Err = 0;
  int Scale = 0;
};

// Bits of word arrays, the least significant word first.
inline bool BitAt(const std::uint64_t* words, int count, std::int64_t i) {
  if (i < 0 || i >= 64 * static_cast<std::int64_t>(count)) return false;
  return ((words[i / 64] >> (i % 64)) & 1u) != 0;
}

inline std::uint64_t WordAt(const std::uint64_t* words, int count, std::int64_t w) {
  return w >= 0 && w < count ? words[w] : 0;
}

// Bits i .. i + 63 (those outside the array are zero).
inline std::uint64_t BitsFrom(const std::uint64_t* words, int count, std::int64_t i) {
  if (i < 0) return i <= -64 ? 0 : WordAt(words, count, 0) << -i;
  const std::int64_t w = i / 64;
  const int b = static_cast<int>(i % 64);
  const std::uint64_t low = WordAt(words, count, w) >> b;
  return b == 0 ? low : low | (WordAt(words, count, w + 1) << (64 - b));
}

// Whether any bit below position i is set.
inline bool AnyBelow(const std::uint64_t* words, int count, std::int64_t i) {
  if (i <= 0) return false;
  const std::int64_t whole = i / 64 < count ? i / 64 : count;
  for (std::int64_t w = 0; w < whole; ++w)
    if (words[w] != 0) return true;
  if (whole < count && i % 64 != 0)
    return (words[whole] & ((std::uint64_t{1} << (i % 64)) - 1)) != 0;
  return false;
}

// The value of a word array (least significant first) times 2^exponent,
// rounded to the extended format.
TSoftExt RoundWords(const std::uint64_t* words, int count, std::int64_t exponent, bool negative);

template <int N>
TSoftExt Round(const TFix<N>& v, int scale, bool negative) {
  return RoundWords(v.W, N, static_cast<std::int64_t>(scale) - TFix<N>::kFraction, negative);
}

// Ziv's test: true, with the rounded result in `out`, when the ends of the
// interval of `a` round alike (so does the value between them).
template <int N>
bool RoundIfSure(const TApprox<N>& a, bool negative, TSoftExt& out) {
  TFix<N> err;
  err.W[0] = a.Err;
  if (Less(a.V, err)) return false;
  const TSoftExt low = Round(Sub(a.V, err), a.Scale, negative);
  const TSoftExt high = Round(Add(a.V, err), a.Scale, negative);
  if (!(low == high)) return false;
  out = low;
  return true;
}

// An approximation brought to scale 0 (its value below 16): the shift's
// truncation adds an ulp, the error shrinks with the value.
template <int N>
TApprox<N> ToScaleZero(const TApprox<N>& a) {
  if (a.Scale >= 0) return {Shl(a.V, a.Scale), a.Err << a.Scale, 0};
  const int shift = -a.Scale;
  const std::uint64_t err = shift >= 64 ? 0 : a.Err >> shift;
  return {Shr(a.V, shift), err + 2, 0};
}

// A finite, non-zero extended value taken apart: m * 2^(E - 63), m with
// its top bit set (subnormals normalised).
struct TUnpacked {
  bool Negative = false;
  int E = 0;
  std::uint64_t M = 0;
};
inline TUnpacked UnpackFinite(TSoftExt a) {
  TUnpacked u{SignOf(a), ExponentOf(a) == 0 ? 1 - kBias : ExponentOf(a) - kBias, a.Significand};
  const int shift = std::countl_zero(u.M);
  u.M <<= shift;
  u.E -= shift;
  return u;
}

// The first approximation at N words, then at 2N and 4N (up to 508 bits)
// while Ziv's test fails. `attempt(std::integral_constant<int, N>{}, out)`
// returns whether it rounded; the last one always does.
template <typename TAttempt>
TSoftExt ZivLoop(TAttempt&& attempt) {
  TSoftExt out{};
  if (attempt(std::integral_constant<int, 2>{}, out, false)) return out;
  if (attempt(std::integral_constant<int, 4>{}, out, false)) return out;
  attempt(std::integral_constant<int, 8>{}, out, true);
  return out;
}

}  // namespace goniogrid::x87::emath
