// asin and acos of the extended type, correctly rounded (to nearest, ties
// to even) for every argument in [-1, 1]: the approximations of
// ext_asin_core.h with their error bounds, rounded by Ziv's test at 124
// fraction bits, then at 252 and 508.
#include <cstdint>

#include "x87/ext_asin_core.h"
#include "x87/ext_fixed.h"
#include "x87/ext_math.h"
#include "x87/ext_tables.h"

namespace goniogrid::x87 {
namespace {

using emath::TApprox;
using emath::TFix;

// pi * numerator / 4, rounded, with the sign.
TSoftExt QuarterPis(unsigned numerator, bool negative) {
  const TFix<4> value = emath::MulSmall(emath::FromTable<4>(emath::kHalfPi), numerator);
  return emath::Round(value, -1, negative);
}

TSoftExt AsinAcosBits(TSoftExt a, bool acos) {
  if (IsUnsupported(a)) return kDefaultNaN;
  if (IsNaN(a)) return {a.Significand | 0x4000000000000000u, a.SignExponent};
  if (IsInfinity(a)) return kDefaultNaN;
  const bool negative = SignOf(a);
  if (IsZero(a)) return acos ? QuarterPis(2, false) : a;
  const emath::TUnpacked x = emath::UnpackFinite(a);
  if (x.E >= 0) {
    if (x.E > 0 || x.M != 0x8000000000000000u) return kDefaultNaN;  // |a| > 1
    // asin(+-1) = +-pi/2, acos 1 = +0, acos(-1) = pi.
    if (!acos) return QuarterPis(2, negative);
    return negative ? QuarterPis(4, false) : Pack(false, 0, 0);
  }
  // |a| < 2^-32: asin a = a + a^3/6 + 3 a^5/40 + ... exceeds a by less than
  // (a^3/6) / (1 - a^2) < 2^(3E + 3)/6 * 1.01 < 2^(3E + 1), at most
  // 2^(E - 65), below half the spacing above a, 2^(E - 64) (more for a
  // subnormal): the result is a itself.
  if (!acos && x.E < -32) return emath::RoundWords(&x.M, 1, x.E - 63, negative);
  const bool result_negative = negative && !acos;
  return emath::ZivLoop([&](auto n, TSoftExt& out, bool last) {
    constexpr int N = decltype(n)::value;
    const TApprox<N> r = emath::AsinAcosApprox<N>(x, acos);
    if (last) {
      out = emath::Round(r.V, r.Scale, result_negative);
      return true;
    }
    return emath::RoundIfSure(r, result_negative, out);
  });
}

}  // namespace

Extended asin(Extended a) {
  return Extended::FromBits(AsinAcosBits(a.Bits(), false));
}

Extended acos(Extended a) {
  return Extended::FromBits(AsinAcosBits(a.Bits(), true));
}

}  // namespace goniogrid::x87
