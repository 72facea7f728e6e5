// The argument reduction of sin, cos and tan: x = k pi/2 + r, |r| <= pi/4
// (or r = x for |x| < 1), exact enough for every finite extended x:
//  - |x| < 1: r = x;
//  - 1 <= |x| < 8 (Cody-Waite): k from the first 64 bits of 2/pi, then
//    r = x - k pi/2 with pi/2 to one word more than the result, x exact;
//  - |x| >= 8 (Payne-Hanek): x 2/pi mod 4 from the bits of 2/pi that matter
//    (those whose product with x is not a multiple of 4), a window of N + 3
//    words of them, so the fraction of x 2/pi is known to far more bits than
//    any cancellation in r can eat.
// r comes as |r| = v 2^s with v in [1, 2) and a bound on v's error in ulp;
// when r is so small against the bits kept that the bound would exceed
// 2^40 ulp the reduction reports a failure and Ziv's loop goes on to more
// words (at 508 bits that takes |r| < 2^-100, which no extended x comes
// near: the last attempt rounds what it has).
#pragma once

#include <bit>
#include <cstdint>

#include "x87/ext_fixed.h"
#include "x87/ext_tables.h"

namespace goniogrid::x87::emath {

template <int N>
struct TReduced {
  TFix<N> V;  // |r| = V 2^S, V in [1, 2)
  std::uint64_t Err = 0;
  int S = 0;
  bool Negative = false;  // r < 0
  unsigned Quadrant = 0;  // k mod 4
  bool Ok = true;         // false: too few bits for this r
};

// The bits of a word array (value A / 2^fraction_bits, its top bit `top`)
// as v in [1, 2) at N words: v = A 2^-(top) truncated, s = top - fraction_bits.
template <int N>
TFix<N> Leading(const std::uint64_t* words, int count, int top) {
  constexpr int F = TFix<N>::kFraction;
  TFix<N> v;
  for (int i = 0; i < N; ++i)
    v.W[i] = BitsFrom(words, count, static_cast<std::int64_t>(top) - F + 64 * i);
  return v;
}

inline int TopOf(const std::uint64_t* words, int count) {
  for (int i = count - 1; i >= 0; --i)
    if (words[i] != 0) return 64 * i + 63 - std::countl_zero(words[i]);
  return -1;
}

// The error of the leading bits when the array is known to within 2^`exact`
// units of its last bit (plus the truncation of Leading): 2^(exact - (top -
// F)) + 1 ulp; beyond 2^40 a failure (the error then no bound).
template <int N>
bool LeadingError(int top, int exact, std::uint64_t& err) {
  const int excess = exact - (top - TFix<N>::kFraction);
  err = (excess <= 0 ? 1u : std::uint64_t{1} << (excess > 40 ? 40 : excess)) + 1;
  return excess <= 40;
}

template <int N>
TReduced<N> Reduce(const TUnpacked& x) {
  constexpr int F = TFix<N>::kFraction;
  TReduced<N> r;
  if (x.E < 0) {  // |x| < 1
    r.V = FromInteger<N>(x.M, -63);
    r.S = x.E;
    return r;
  }
  if (x.E < 3) {
    // Cody-Waite at N + 1 words. k = round(x 2/pi) from 64 bits of 2/pi: an
    // error below 2^-59 in x 2/pi (< 8), so k is the nearest integer or
    // |r| exceeds pi/4 by less than 2^-58 (the series take |r| < 1).
    constexpr int M = N + 1;
    constexpr int FM = TFix<M>::kFraction;
    const u128::U128 p = u128::Mul(x.M, kTwoOverPi[0]);  // x 2/pi = p 2^(E - 127)
    const int shift = 127 - x.E;
    const std::uint64_t k =
        u128::Lo(u128::Shr(u128::Add(p, u128::Shl(u128::Make(0, 1), shift - 1)), shift));
    r.Quadrant = static_cast<unsigned>(k & 3u);
    const TFix<M> xm = FromInteger<M>(x.M, x.E - 63);       // exact
    const TFix<M> kp = MulSmall(FromTable<M>(kHalfPi), k);  // within k ulp (k <= 5)
    r.Negative = Less(xm, kp);
    const TFix<M> d = r.Negative ? Sub(kp, xm) : Sub(xm, kp);
    const int top = TopBit(d);  // d > 0: pi/2 is irrational
    r.Ok = LeadingError<N>(top, 3, r.Err);
    // Known within k + 1 <= 6 < 2^3 units of its last bit.
    r.V = Leading<N>(d.W, M, top);
    r.S = top - FM;
    return r;
  }
  // Payne-Hanek. x = m 2^(E - 63); the bits b_j of 2/pi with j <= E - 65
  // add multiples of 4; the window starts at the word holding b_(E - 64)
  // (or at b_1) and spans L = N + 3 words.
  constexpr int L = N + 3;
  const int first = x.E - 64 >= 1 ? (x.E - 64 - 1) / 64 : 0;  // word of the first bit
  std::uint64_t g[L];
  for (int i = 0; i < L; ++i) g[i] = kTwoOverPi[first + L - 1 - i];
  // P = m G: x 2/pi = P 2^-fb mod 4, the bits after the window adding less
  // than m < 2^64 units of P's last bit.
  std::uint64_t p[L + 1];
  std::uint64_t carry = 0;
  for (int i = 0; i < L; ++i) {
    const u128::U128 t = u128::Add(u128::Mul(x.M, g[i]), u128::Make(0, carry));
    p[i] = u128::Lo(t);
    carry = u128::Hi(t);
  }
  p[L] = carry;
  // The fraction bits of P: at least 64 L - 65 (64 first >= E - 128), at
  // most 64 L + 60 (E >= 3).
  const int fb = 64 * (first + L) - x.E + 63;
  r.Quadrant = (BitAt(p, L + 1, fb) ? 1u : 0u) | (BitAt(p, L + 1, fb + 1) ? 2u : 0u);
  // The fraction, to the nearest integer: above 1/2, k + 1 and r < 0.
  std::uint64_t frac[L + 1];
  for (int i = 0; i <= L; ++i) frac[i] = p[i];
  const int whole = fb / 64;  // <= L: fb < 64 L + 61
  frac[whole] &= (std::uint64_t{1} << (fb % 64)) - 1;
  for (int i = whole + 1; i <= L; ++i) frac[i] = 0;
  if (BitAt(p, L + 1, fb - 1)) {
    r.Negative = true;
    r.Quadrant = (r.Quadrant + 1) & 3u;
    // 2^fb - frac, within fb bits: the complement plus one.
    std::uint64_t one = 1;
    for (int i = 0; i <= L; ++i) {
      frac[i] = ~frac[i] + one;
      one = one != 0 && frac[i] == 0 ? 1u : 0u;
    }
    frac[whole] &= (std::uint64_t{1} << (fb % 64)) - 1;
    for (int i = whole + 1; i <= L; ++i) frac[i] = 0;
  }
  const int top = TopOf(frac, L + 1);  // frac > 0: x 2/pi is no integer
  // Known within 2^64 units of its last bit.
  r.Ok = LeadingError<N>(top, 64, r.Err);
  const TFix<N> f = Leading<N>(frac, L + 1, top);  // |x 2/pi - k| = f 2^(top - fb)
  // r = f pi/2: pi/2 within 1 ulp, the product truncated, halved when >= 2.
  TFix<N> v = Mul(f, FromTable<N>(kHalfPi));
  int s = top - fb;
  std::uint64_t err = 2 * r.Err + 4;
  if (TopBit(v) > F) {
    v = Shr(v, 1);
    ++s;
  }
  r.V = v;
  r.S = s;
  r.Err = err;
  return r;
}

}  // namespace goniogrid::x87::emath
