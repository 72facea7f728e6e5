// sin, cos and tan of the extended type, correctly rounded (to nearest,
// ties to even) for every finite argument: the reduction and the series of
// ext_trig_core.h with their error bounds, rounded by Ziv's test at 124
// fraction bits, then at 252 and 508.
#include <cstdint>

#include "x87/ext_fixed.h"
#include "x87/ext_math.h"
#include "x87/ext_trig_core.h"

namespace goniogrid::x87 {
namespace {

TSoftExt TrigBits(TSoftExt a, emath::TTrig f) {
  if (IsUnsupported(a)) return kDefaultNaN;
  if (IsNaN(a)) return {a.Significand | 0x4000000000000000u, a.SignExponent};
  if (IsInfinity(a)) return kDefaultNaN;
  if (IsZero(a)) return f == emath::TTrig::Cos ? FromUint64(1) : a;
  const emath::TUnpacked x = emath::UnpackFinite(a);
  // sin and tan are odd, cos is even.
  const bool flip = x.Negative && f != emath::TTrig::Cos;
  return emath::ZivLoop([&](auto n, TSoftExt& out, bool last) {
    constexpr int N = decltype(n)::value;
    const emath::TTrigResult<N> r = emath::TrigApprox<N>(x, f);
    if (!r.Ok && !last) return false;
    const bool negative = r.Negative != flip;
    if (last) {
      out = emath::Round(r.A.V, r.A.Scale, negative);
      return true;
    }
    return emath::RoundIfSure(r.A, negative, out);
  });
}

}  // namespace

Extended sin(Extended a) {
  return Extended::FromBits(TrigBits(a.Bits(), emath::TTrig::Sin));
}

Extended cos(Extended a) {
  return Extended::FromBits(TrigBits(a.Bits(), emath::TTrig::Cos));
}

Extended tan(Extended a) {
  return Extended::FromBits(TrigBits(a.Bits(), emath::TTrig::Tan));
}

}  // namespace goniogrid::x87
