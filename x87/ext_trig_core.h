// The approximations behind sin, cos and tan (ext_trig.cpp), apart so that
// the tests can hold each to its error bound at every precision.
//
// After the reduction (ext_reduce.h), |r| = v 2^s < 1 with v's error e
// (ulp of the fixed point), z = r^2 < 1 within 1 + e, and
//   sin r = r S(z), S(z) = sum (-1)^k z^k / (2k + 1)!  (S in [0.84, 1]),
//   cos r = C(z),   C(z) = sum (-1)^k z^k / (2k)!      (C in [0.54, 1]),
// each by Horner's rule, h = 1 - (z h') (1/(j (j + 1))): three truncations
// a step (z h' by 1 ulp, then scaled by at most 1/2; the inverse by 1, the
// product by 1), the error before it passed on at most halved, the cut
// tail below 1/(2K + 2)! <= 1/2 ulp: S and C within 6 ulp of their series.
// With S' <= 1/6 and C' <= 1/2 in z:
//   sin r: v S within e + 2 (6 + (1 + e)/6) + 1 <= 2 e + 14,
//   cos r: C within 6 + (1 + e)/2 <= e + 7,
//   tan r = v S / C and cot r = C / (v S), each with a reciprocal (16 ulp)
//   and two products: within 8 e + 128 (worked out below).
#pragma once

#include <cstdint>

#include "x87/ext_fixed.h"
#include "x87/ext_reduce.h"

namespace goniogrid::x87::emath {

// The number of Horner steps K: (2K + 2)! >= 2^(F + 1), the cut tail of
// either series (z < 1) below half an ulp.
constexpr int TrigTerms(int fraction_bits) {
  double factorial = 1;
  int n = 1;
  double limit = 2;
  for (int i = 0; i < fraction_bits; ++i) limit *= 2;
  while (factorial < limit) factorial *= ++n;
  return (n + 1) / 2;
}

// 1 - z/(j0 (j0+1)) (1 - z/((j0+2)(j0+3)) (...)): j0 = 2 for S, 1 for C;
// the division by j (j + 1) a product with its truncated inverse.
template <int N>
TFix<N> TrigSeries(const TFix<N>& z, unsigned j0) {
  constexpr int kTerms = TrigTerms(TFix<N>::kFraction);
  static const struct TInverses {
    TFix<N> V[2 * kTerms + 2];  // 1/(j (j + 1)) at j
    TInverses() {
      for (unsigned j = 1; j < 2 * kTerms + 2; ++j)
        V[j] = DivSmall(One<N>(), std::uint64_t{j} * (j + 1));
    }
  } inverses;
  const TFix<N> one = One<N>();
  TFix<N> h = one;
  for (int k = kTerms - 1; k >= 0; --k)
    h = Sub(one, Mul(Mul(z, h), inverses.V[j0 + 2u * static_cast<unsigned>(k)]));
  return h;
}

enum class TTrig { Sin, Cos, Tan };

// f(|x|) for a finite non-zero x: the approximation of its magnitude and
// its sign (for x > 0); Ok false when the reduction had too few bits (the
// approximation then has no bound).
template <int N>
struct TTrigResult {
  TApprox<N> A;
  bool Negative = false;
  bool Ok = true;
};

template <int N>
TTrigResult<N> TrigApprox(const TUnpacked& x, TTrig f) {
  TTrigResult<N> out;
  const TReduced<N> r = Reduce<N>(x);
  out.Ok = r.Ok;
  const std::uint64_t e = r.Err;
  const TFix<N> z = Shr(Mul(r.V, r.V), -2 * r.S);
  // Which of sin r, cos r, tan r, cot r, and the sign, by the quadrant.
  const bool odd = (r.Quadrant & 1u) != 0;
  const bool use_sin = f == TTrig::Sin ? !odd : (f == TTrig::Cos ? odd : true);
  bool negative = false;
  switch (f) {
    case TTrig::Sin:
      negative = odd ? r.Quadrant == 3 : (r.Negative != (r.Quadrant == 2));
      break;
    case TTrig::Cos:
      negative = odd ? (r.Negative != (r.Quadrant == 1)) : r.Quadrant == 2;
      break;
    case TTrig::Tan:
      negative = r.Negative != odd;
      break;
  }
  out.Negative = negative;
  if (f != TTrig::Tan) {
    if (use_sin) {
      out.A = {Mul(r.V, TrigSeries(z, 2)), 2 * e + 14, r.S};
    } else {
      out.A = {TrigSeries(z, 1), e + 7, 0};
    }
    return out;
  }
  // With e_S <= 6.2 + e/6 and e_C <= 6.5 + e/2:
  //  tan: S/C within 1.86 e_S + 16 + 3.5 e_C + 1 <= 52 + 2.1 e, times v:
  //       1.56 e + 2 (52 + 2.1 e) + 1 <= 8 e + 128;
  //  cot: v S within 2 e + 14, its reciprocal within 16 + 1.42 (2 e + 14),
  //       times C: 1.19 e_C + 16 + 1.42 (2 e + 14) + 1 <= 8 e + 128.
  const TFix<N> s = TrigSeries(z, 2), c = TrigSeries(z, 1);
  if (!odd) {
    out.A = {Mul(r.V, Mul(s, Reciprocal(c))), 8 * e + 128, r.S};
  } else {
    out.A = {Mul(c, Reciprocal(Mul(r.V, s))), 8 * e + 128, -r.S};
  }
  return out;
}

}  // namespace goniogrid::x87::emath
