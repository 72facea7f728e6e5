// atan and atan2 of the extended type, correctly rounded (to nearest, ties
// to even) for every argument: an approximation in the fixed point of
// ext_fixed.h with a proven bound on its error (ext_atan_core.h), rounded by
// Ziv's test, at 124 fraction bits first, then at 252 and 508 when the test
// fails.
#include <cstdint>

#include "x87/ext_atan_core.h"
#include "x87/ext_fixed.h"
#include "x87/ext_math.h"
#include "x87/ext_tables.h"

namespace goniogrid::x87 {
namespace {

using emath::TApprox;
using emath::TFix;

TSoftExt DefaultNaN() {
  return kDefaultNaN;
}

// A NaN operand quieted (an unsupported encoding: the default NaN).
TSoftExt QuietNaN(TSoftExt a) {
  if (IsUnsupported(a)) return kDefaultNaN;
  return {a.Significand | 0x4000000000000000u, a.SignExponent};
}

TSoftExt AtanBits(TSoftExt a) {
  if (IsUnsupported(a) || IsNaN(a)) return QuietNaN(a);
  if (IsZero(a)) return a;
  const bool negative = SignOf(a);
  if (IsInfinity(a)) return emath::Round(emath::FromTable<2>(emath::kHalfPi), 0, negative);
  const emath::TUnpacked x = emath::UnpackFinite(a);
  // |x| < 2^-39: atan x = x - x^3/3 + ..., and x^3/3 < 2^(3E + 3)/3 lies
  // below half the spacing under x, 2^(E - 65): the result is x itself.
  if (x.E < -39) return emath::RoundWords(&x.M, 1, x.E - 63, negative);
  return emath::ZivLoop([&](auto n, TSoftExt& out, bool last) {
    constexpr int N = decltype(n)::value;
    const TApprox<N> r = emath::AtanOf(emath::FromInteger<N>(x.M, -63), 0, x.E);
    if (last) {
      out = emath::Round(r.V, r.Scale, negative);
      return true;
    }
    return emath::RoundIfSure(r, negative, out);
  });
}

// pi * numerator / 4, rounded, with the sign.
TSoftExt QuarterPis(unsigned numerator, bool negative) {
  const TFix<4> value = emath::MulSmall(emath::FromTable<4>(emath::kHalfPi), numerator);
  return emath::Round(value, -1, negative);
}

TSoftExt Atan2Bits(TSoftExt y, TSoftExt x) {
  if (IsUnsupported(y) || IsUnsupported(x)) return DefaultNaN();
  if (IsNaN(y)) return QuietNaN(y);
  if (IsNaN(x)) return QuietNaN(x);
  const bool negative = SignOf(y);
  const bool x_negative = SignOf(x);
  if (IsInfinity(y)) return QuarterPis(IsInfinity(x) ? (x_negative ? 3 : 1) : 2, negative);
  if (IsInfinity(x)) return x_negative ? QuarterPis(4, negative) : Pack(negative, 0, 0);
  if (IsZero(y)) return x_negative ? QuarterPis(4, negative) : Pack(negative, 0, 0);
  if (IsZero(x)) return QuarterPis(2, negative);
  const emath::TUnpacked uy = emath::UnpackFinite(y), ux = emath::UnpackFinite(x);
  // The smaller magnitude over the larger: q <= 1.
  const bool steep = uy.E > ux.E || (uy.E == ux.E && uy.M > ux.M);
  const emath::TUnpacked& num = steep ? ux : uy;
  const emath::TUnpacked& den = steep ? uy : ux;
  return emath::ZivLoop([&](auto n, TSoftExt& out, bool last) {
    constexpr int N = decltype(n)::value;
    const TApprox<N> r = emath::Atan2Approx<N>(num, den, steep, x_negative);
    if (last) {
      out = emath::Round(r.V, r.Scale, negative);
      return true;
    }
    return emath::RoundIfSure(r, negative, out);
  });
}

}  // namespace

Extended atan(Extended a) {
  return Extended::FromBits(AtanBits(a.Bits()));
}

Extended atan2(Extended y, Extended x) {
  return Extended::FromBits(Atan2Bits(y.Bits(), x.Bits()));
}

}  // namespace goniogrid::x87
