#include "compute/extended.h"

#include <cmath>
#include <optional>

#include "compute/cot_settled.h"
#include "compute/faults.h"

namespace goniogrid::ext {
namespace {

// 2^63: the first magnitude past the signed 64-bit range on the positive side.
constexpr Ext kTwo63 = 0x1p+63;

}  // namespace

#if GONIOGRID_SOFT_EXTENDED
Ext detail::CheckedOutOfLine(Ext r) { return CheckedGeneral(r); }
float detail::SingleOutOfLine(Ext v) { return SingleGeneral(v); }
#endif

void ThrowZeroDivide() { throw EZeroDivide(); }
void ThrowInvalidOp() { throw EInvalidOp(); }
void ThrowOverflow() { throw EOverflow(); }

float Round(Ext v) {
  if (ext::isnan(v)) throw EInvalidOp();
  const Ext r = ext::nearbyint(v);  // default mode: to nearest, ties to even
  if (r >= kTwo63 || r < -kTwo63) throw EInvalidOp();
  // Through the integer, as the FPU stores it: Round(-0.5) is +0, not -0.
  return static_cast<float>(static_cast<long long>(r));
}

float Direction(Ext dy, Ext dx) { return Single(ext::atan(Div(dy, dx)) * kDegPerRad); }

float CotExtended(float a) {
#if GONIOGRID_SOFT_EXTENDED
  // Without the x87's tan: the x87's single from QuickCot, the table and the
  // rules on every angle of the sweep; past 2 pi, where the sweep never goes,
  // from the correctly rounded tangent.
  if (const std::optional<float> cot = CotSettled(a)) return *cot;
  return Single(Div(1, cr::tan(Ext{a})));
#else
  return Single(Div(1, ext::tan(Ext{a})));
#endif
}

Ext Hypot(Ext a, Ext b) {
  const Ext fa = ext::fabs(a);
  const Ext fb = ext::fabs(b);
  const Ext m = fa > fb ? fa : fb;
  const Ext n = fa > fb ? fb : fa;
  if (n == 0) return m;
  const Ext q = n / m;
  return detail::Checked(m * ext::sqrt(1 + q * q));
}

}  // namespace goniogrid::ext
