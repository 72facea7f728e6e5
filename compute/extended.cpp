#include "compute/extended.h"

#include <cmath>

#include "compute/faults.h"

namespace goniogrid::ext {
namespace {

// 2^63: the first magnitude past the signed 64-bit range on the positive side.
constexpr Ext kTwo63 = 0x1p+63L;

}  // namespace

void ThrowZeroDivide() { throw EZeroDivide(); }
void ThrowInvalidOp() { throw EInvalidOp(); }
void ThrowOverflow() { throw EOverflow(); }

float Round(Ext v) {
  if (std::isnan(v)) throw EInvalidOp();
  const Ext r = std::nearbyint(v);  // default mode: to nearest, ties to even
  if (r >= kTwo63 || r < -kTwo63) throw EInvalidOp();
  // Through the integer, as the FPU stores it: Round(-0.5) is +0, not -0.
  return static_cast<float>(static_cast<long long>(r));
}

float Direction(Ext dy, Ext dx) { return Single(std::atan(Div(dy, dx)) * kDegPerRad); }

float CotExtended(float a) { return Single(Div(1.0L, std::tan(static_cast<Ext>(a)))); }

Ext Hypot(Ext a, Ext b) {
  const Ext fa = std::fabs(a);
  const Ext fb = std::fabs(b);
  const Ext m = fa > fb ? fa : fb;
  const Ext n = fa > fb ? fb : fa;
  if (n == 0) return m;
  const Ext q = n / m;
  return detail::Checked(m * std::sqrt(1.0L + q * q));
}

}  // namespace goniogrid::ext
