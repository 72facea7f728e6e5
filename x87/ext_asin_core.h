// The approximations behind asin and acos (ext_asin.cpp), apart so that the
// tests can hold each to its error bound at every precision.
//
// For 0 < a < 1:
//   asin a = atan2(a, sqrt(1 - a^2)),   acos a = atan2(sqrt(1 - a^2), a),
// and acos(-a) = pi - acos a. 1 - a^2 is formed without loss: for a >= 1/2
// as the exact integer product (1 - a)(1 + a), for a < 1/2 (where it is at
// least 3/4) from the square of a. Its root comes from a Newton iteration
// in the fixed point that carries the root and its reciprocal together;
// the angle from the smaller of the two sides over the larger with the atan
// of ext_atan_core.h, from pi/2 when the first side is the larger. The error
// bounds, in ulp of the fixed point (2^-F), are written at each step.
#pragma once

#include <cstdint>

#include "x87/ext_atan_core.h"
#include "x87/ext_fixed.h"
#include "x87/ext_tables.h"
#include "x87/u128.h"

namespace goniogrid::x87::emath {

// A positive value (V + d) 2^E, |d| <= Err ulp, V within a few ulp of
// [1, 2].
template <int N>
struct TScaled {
  TFix<N> V;
  std::uint64_t Err = 0;
  int E = 0;
};

// The root's iteration on W in [1, 4): S ~ sqrt(W) and y ~ 1/sqrt(W), with
// errors s = S - sqrt(W) and e = y - 1/sqrt(W) (in ulp u = 2^-F below).
//  - Seeds: r = floor(sqrt(T)) for T = floor(W 2^126) in [2^126, 2^128),
//    S0 = r 2^-63, so sqrt(W) in [S0, S0 + 2^-63); y0 = floor((2^127 - 1)/r)
//    2^-64, within 2^-64 (1 + 2^-63) below 2^63/r, which lies above 1/sqrt(W)
//    by less than 2^63/(r (r + 1)) < 2^-63: |s0|, |e0| < 2^-63.
//  - Root step S' = S + y (W - S^2)/2: exactly S' - sqrt(W) = -s^2/(2 sqrt W)
//    - e s sqrt(W) - e s^2/2, at most s^2/2 + 2|e s| + |e| s^2/2 (sqrt(W)
//    in [1, 2)); truncations: S^2 (1 ulp, times y <= 1, halved), y times the
//    difference (1, halved) and the halving (1/2): below 2 ulp.
//  - Reciprocal step y' = y + y (1 - W y^2)/2: exactly y' - 1/sqrt(W) =
//    -3 sqrt(W) e^2/2 - W e^3/2, at most 3 e^2 + 2 |e|^3; truncations: y^2 (1
//    ulp, times W < 4) and W y^2 (1): 5 ulp in 1 - W y^2, times y <= 1 and
//    halved, then y times it (1, halved) and the halving (1/2): below 4 ulp.
// The root steps alternate with the reciprocal steps, a root step last.
struct TRootPlan {
  int Steps = 0;            // root steps (one reciprocal step between two)
  std::uint64_t Bound = 0;  // |S - sqrt(W)| in ulp, rounded up
};

constexpr TRootPlan RootPlan(int fraction_bits) {
  double u = 1;  // 2^-F
  for (int i = 0; i < fraction_bits; ++i) u /= 2;
  double s = 1, e = 1;  // in ulp: 2^(F - 63)
  for (int i = 0; i < fraction_bits - 63; ++i) s *= 2;
  e = s;
  TRootPlan plan;
  // Steps until the quadratic terms lie below 64 ulp.
  for (;;) {
    const double su = s * u, eu = e * u;  // no overflow at 508 bits
    const double quadratic = s * su / 2 + 2 * e * su + eu * s * su / 2;
    s = quadratic + 2;
    ++plan.Steps;
    if (quadratic < 64) break;
    e = 3 * e * eu + 2 * e * eu * eu + 4;
  }
  // One more ulp for the rounding of this arithmetic itself.
  plan.Bound = static_cast<std::uint64_t>(s) + 1;
  return plan;
}

// The fixed point of W 2^126, floored: the integer T of the seeds.
template <int N>
u128::U128 TopOf(const TFix<N>& w) {
  constexpr int F = TFix<N>::kFraction;
  return u128::Make(BitsFrom(w.W, N, F - 62), BitsFrom(w.W, N, F - 126));
}

// |b - a| and whether b < a.
template <int N>
TFix<N> Difference(const TFix<N>& a, const TFix<N>& b, bool& below) {
  below = Less(b, a);
  return below ? Sub(a, b) : Sub(b, a);
}

// sqrt(W) for W in [1, 4) given exactly, within RootPlan(F).Bound ulp.
template <int N>
TFix<N> SquareRoot(const TFix<N>& w) {
  constexpr TRootPlan kPlan = RootPlan(TFix<N>::kFraction);
  const std::uint64_t r = Root128(TopOf(w));
  std::uint64_t unused = 0;
  const std::uint64_t q =
      u128::Lo(u128::DivRem(u128::Make(0x7FFFFFFFFFFFFFFFu, ~std::uint64_t{0}), r, unused));
  TFix<N> s = FromInteger<N>(r, -63);
  TFix<N> y = FromInteger<N>(q, -64);
  for (int step = 0;; ++step) {
    bool below = false;  // W < S^2: the step lowers S
    const TFix<N> c = Shr(Mul(y, Difference(Mul(s, s), w, below)), 1);
    s = below ? Sub(s, c) : Add(s, c);
    if (step + 1 == kPlan.Steps) return s;
    const TFix<N> d = Shr(Mul(y, Difference(Mul(w, Mul(y, y)), One<N>(), below)), 1);
    y = below ? Sub(y, d) : Add(y, d);
  }
}

// sqrt(1 - a^2) for a finite a with |a| < 1.
template <int N>
TScaled<N> RootOfOneMinusSquare(const TUnpacked& a) {
  constexpr int F = TFix<N>::kFraction;
  constexpr std::uint64_t kRootBound = RootPlan(F).Bound;
  if (a.E == -1) {
    // a = M 2^-64: 1 - a = D 2^-64 with D = 2^64 - M in [1, 2^63], 1 + a =
    // (2^64 + M) 2^-64, 1 - a^2 = P 2^-128 with the integer P = D 2^64 + D M
    // below 2^128, exact. W = P 2^-e (e the top bit of P made even) in
    // [1, 4), exact unless e = 126 at F = 124 (the shift drops two bits:
    // within 1 ulp, so the root within 1/2 more).
    const std::uint64_t d = 0 - a.M;
    const u128::U128 dm = u128::Mul(d, a.M);
    TFix<N> p;
    p.W[0] = u128::Lo(dm);
    p.W[1] = d + u128::Hi(dm);
    const int e = TopBit(p) & ~1;
    const TFix<N> w = F >= e ? Shl(p, F - e) : Shr(p, e - F);
    return {SquareRoot(w), kRootBound + (F >= e ? 0 : 1), (e - 128) / 2};
  }
  // a < 1/2: A (a at F bits, truncated by less than 1 ulp) squared and
  // raised by an ulp lies within 1 ulp of a^2 (the truncations take off less
  // than 2 a + 1 < 2 ulp) and is positive; W = 4 (1 - A^2 - 1 ulp) is in
  // [1, 4) (at least 3) within 4 ulp of 4 (1 - a^2): its root within
  // 4 / (2 sqrt 3) < 2 more; sqrt(1 - a^2) is that root halved.
  const TFix<N> side = FromInteger<N>(a.M, a.E - 63);
  const TFix<N> square = AddUlps(Mul(side, side), 1);
  const TFix<N> w = Shl(Sub(One<N>(), square), 2);
  return {SquareRoot(w), kRootBound + 2, -1};
}

// The angle of (x, y) for positive x and y, in [0, pi/2]: atan(num/den) of
// the smaller over the larger, from pi/2 when y is the larger.
//
// The quotient of the significands: 1/den within 16 ulp of 1/V (Reciprocal)
// and within Err(den) + 1 more of the exact 1/den (V >= 1 - a few ulp);
// times num < 2 (plus 1/den <= 1 times Err(num)) and truncated: within
// 2 (17 + Err(den)) + Err(num) + 2, a relative error as much (the quotient
// in [1, 2)); doubled when the quotient is below 1.
template <int N>
TApprox<N> AngleOf(const TScaled<N>& y, const TScaled<N>& x) {
  const bool steep = y.E > x.E || (y.E == x.E && Less(x.V, y.V));
  const TScaled<N>& num = steep ? x : y;
  const TScaled<N>& den = steep ? y : x;
  TFix<N> w = Mul(num.V, Reciprocal(den.V));
  std::uint64_t err = 2 * (17 + den.Err) + num.Err + 2;
  int s = num.E - den.E;
  if (Less(w, One<N>())) {
    w = Shl(w, 1);
    err *= 2;
    --s;
  }
  TApprox<N> r = AtanOf(w, err, s);
  if (!steep) return r;
  // pi/2 within 1 ulp.
  r = ToScaleZero(r);
  return {Sub(FromTable<N>(kHalfPi), r.V), r.Err + 1, 0};
}

// asin |a| (acos false) or acos a (acos true) for a finite non-zero a with
// |a| < 1, the sign of a taken by the caller for asin.
template <int N>
TApprox<N> AsinAcosApprox(const TUnpacked& a, bool acos) {
  const TScaled<N> side{FromInteger<N>(a.M, -63), 0, a.E};  // |a|, exact
  const TScaled<N> root = RootOfOneMinusSquare<N>(a);
  if (!acos) return AngleOf(side, root);
  TApprox<N> r = AngleOf(root, side);
  if (!a.Negative) return r;
  // pi - acos |a|, pi within 2 ulp.
  r = ToScaleZero(r);
  const TFix<N> half_pi = FromTable<N>(kHalfPi);
  return {Sub(Add(half_pi, half_pi), r.V), r.Err + 2, 0};
}

}  // namespace goniogrid::x87::emath
