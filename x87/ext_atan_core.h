// The approximations behind atan and atan2 (ext_atan.cpp), apart so that
// the tests can hold each to its error bound at every precision.
//
// The approximation, for q = v * 2^s > 0 (v in [1, 2)):
//  - q < 2^-7: atan q = q P(q^2), P(z) = sum (-1)^k z^k / (2k + 1), the
//    series cut where z^(K+1) < 2^-F;
//  - 2^-7 <= q <= 1: with c = i/64 the nearest sixty-fourth,
//    atan q = atan c + atan t, t = (q - c) / (1 + q c), |t| <= 1/128, atan c
//    from the table, atan t by the series;
//  - q > 1: atan q = pi/2 - atan(1/q).
// The error bounds, in ulp of the fixed point (2^-F), are written at each
// step; the one that reaches the rounding is at most 2 Err(q) + 64 ulp where
// Err(q) is the error of the argument (0 for atan, at most 66 for the
// quotient of atan2), a relative error below 2^(8 - F) on results of at
// least 2^-7 (below 2^(1 - F) on the small ones).
#pragma once

#include <cstdint>

#include "x87/ext_fixed.h"
#include "x87/ext_tables.h"

namespace goniogrid::x87::emath {

// P(z) for 0 <= z < 2^-14 (the exact series value), within 4 ulp of the
// series: each Horner step h = 1/(2k+1) - z h' truncates twice (< 2 ulp) and
// passes on z < 2^-14 of the error before it, so < 2.01 ulp in all; the cut
// tail is below z^(K+1) < 1 ulp.
template <int N>
TFix<N> AtanSeries(const TFix<N>& z) {
  constexpr int kTerms = (TFix<N>::kFraction + 13) / 14;  // K
  // 1/(2k + 1), each truncated (within 1 ulp), made once.
  static const struct TInverses {
    TFix<N> V[kTerms + 1];
    TInverses() {
      for (int k = 0; k <= kTerms; ++k) V[k] = DivSmall(One<N>(), 2 * static_cast<unsigned>(k) + 1);
    }
  } inverses;
  TFix<N> h = inverses.V[kTerms];
  for (int k = kTerms - 1; k >= 0; --k) h = Sub(inverses.V[k], Mul(z, h));
  return h;
}

// atan u = u P(u^2 2^-shift) for a u of error `err` (with u^2 2^-shift below
// 2^-14 and u < 2): z has error < 1 + 4 err 2^-shift, P is 1/3-Lipschitz in
// z and within 4 ulp, u P(z) truncates once: err P + u (4 + (1 + err)/3) + 1
// <= 2 err + 11.
template <int N>
TApprox<N> AtanSmall(const TFix<N>& u, std::uint64_t err, int shift, int scale) {
  const TFix<N> z = Shr(Mul(u, u), shift);
  return {Mul(u, AtanSeries(z)), 2 * err + 11, scale};
}

// atan u for 2^-7 <= u <= 1 + 2^-8 given exactly, within 8 ulp:
// i = round(64 u) in 1 .. 64, c = i/64 exact, d = |u - c| <= 1/128 exact,
// 1 + u c within 1 ulp (in [1, 2]), its reciprocal within 16 + 1, t = d/(1 +
// u c) within 17/128 + 1 < 2, atan t within 2 + 11/64 + 1 (AtanSmall with
// u = t <= 1/128 shrinks its terms), atan c within 1: 6.2 < 8.
template <int N>
TApprox<N> AtanMiddle(const TFix<N>& u) {
  constexpr int F = TFix<N>::kFraction;
  const unsigned sixty_fourths = static_cast<unsigned>(Shr(u, F - 7).W[0]);  // floor(128 u)
  const unsigned i = (sixty_fourths + 1) / 2;
  const TFix<N> c = FromInteger<N>(i, -6);
  const bool below = Less(u, c);
  const TFix<N> d = below ? Sub(c, u) : Sub(u, c);
  const TFix<N> t = Mul(d, Reciprocal(Add(One<N>(), Mul(u, c))));
  const TFix<N> at = Mul(t, AtanSeries(Mul(t, t)));
  const TFix<N> base = FromTable<N>(kAtanOfSixtyFourths[i]);
  return {below ? Sub(base, at) : Add(base, at), 8, 0};
}

// atan of a u in [0, 1 + 2^-8] given at scale 0 with error `err`: the error
// of u passes through (atan is 1-Lipschitz).
template <int N>
TApprox<N> AtanOfUnit(const TFix<N>& u, std::uint64_t err) {
  constexpr int F = TFix<N>::kFraction;
  if (TopBit(u) < F - 7) return AtanSmall(u, err, 0, 0);
  TApprox<N> a = AtanMiddle(u);
  a.Err += err;
  return a;
}

// atan(v 2^s) for v in [1, 2) with error `err` (so q's relative error is at
// most err ulp).
template <int N>
TApprox<N> AtanOf(const TFix<N>& v, std::uint64_t err, int s) {
  constexpr int F = TFix<N>::kFraction;
  if (s <= -8) return AtanSmall(v, err, -2 * s, s);  // q < 2^-7: z < 2^-14
  const bool above_one = s > 0 || (s == 0 && TopBit(Sub(v, One<N>())) >= 0);
  if (!above_one) {
    // q in [2^-7, 1]: the shift truncates by one ulp and shrinks the error.
    return AtanOfUnit(Shr(v, -s), err + 1);
  }
  // 1/q = (1/v) 2^-s: 1/v within 16 + err (v >= 1), the shift adds 1.
  const TFix<N> u = Shr(Reciprocal(v), s >= F + 8 ? F + 8 : s);
  TApprox<N> a = AtanOfUnit(u, err + 17);
  // pi/2 within 1 ulp.
  return {Sub(FromTable<N>(kHalfPi), a.V), a.Err + 1, 0};
}

// atan2 of finite non-zero operands from their magnitudes: `num` the
// smaller (q = num/den <= 1), `steep` when |y| > |x| (num is |x|), the angle
// taken from pi when x < 0. The result is at scale 0 unless it is atan q
// itself (small q).
template <int N>
TApprox<N> Atan2Approx(const TUnpacked& num, const TUnpacked& den, bool steep, bool x_negative) {
  // The quotient of the significands, in (1/2, 2): 1/den within 16 ulp,
  // times num < 2 within 2 * 16 + 1; doubled when below 1: within 66.
  TFix<N> w = Mul(FromInteger<N>(num.M, -63), Reciprocal(FromInteger<N>(den.M, -63)));
  std::uint64_t err = 33;
  int s = num.E - den.E;
  if (Less(w, One<N>())) {
    w = Shl(w, 1);
    err *= 2;
    --s;
  }
  TApprox<N> r = AtanOf(w, err, s);
  if (steep || x_negative) {
    r = ToScaleZero(r);
    const TFix<N> half_pi = FromTable<N>(kHalfPi);
    // pi/2 - a (within 1 more), then pi - that (pi within 2 more).
    if (steep) r = {Sub(half_pi, r.V), r.Err + 1, 0};
    if (x_negative) r = {Sub(Add(half_pi, half_pi), r.V), r.Err + 2, 0};
  }
  return r;
}

}  // namespace goniogrid::x87::emath
