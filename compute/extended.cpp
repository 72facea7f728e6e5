#include "compute/extended.h"

#include <cmath>
#include <limits>

#include "compute/faults.h"

namespace goniogrid::ext {
namespace {

Ext Checked(Ext r) {
  if (std::isinf(r)) throw EOverflow();
  if (std::isnan(r)) throw EInvalidOp();
  return r;
}

// The smallest magnitude that rounds past the largest float: halfway between
// FLT_MAX and 2^128, which rounds to even, i.e. up.
constexpr Ext kSingleOverflow = 0x1.ffffffp+127L;
// 2^63: the first magnitude past the signed 64-bit range on the positive side.
constexpr Ext kTwo63 = 0x1p+63L;

}  // namespace

Ext Add(Ext a, Ext b) { return Checked(a + b); }
Ext Sub(Ext a, Ext b) { return Checked(a - b); }
Ext Mul(Ext a, Ext b) { return Checked(a * b); }

Ext Div(Ext a, Ext b) {
  if (b == 0) {
    if (a == 0) throw EInvalidOp();
    throw EZeroDivide();
  }
  return Checked(a / b);
}

float Single(Ext v) {
  if (std::isnan(v)) throw EInvalidOp();
  if (std::fabs(v) >= kSingleOverflow) throw EOverflow();
  return static_cast<float>(v);
}

float Round(Ext v) {
  if (std::isnan(v)) throw EInvalidOp();
  const Ext r = std::nearbyint(v);  // default mode: to nearest, ties to even
  if (r >= kTwo63 || r < -kTwo63) throw EInvalidOp();
  // Through the integer, as the FPU stores it: Round(-0.5) is +0, not -0.
  return static_cast<float>(static_cast<long long>(r));
}

float Direction(Ext dy, Ext dx) { return Single(std::atan(Div(dy, dx)) * kDegPerRad); }

float Cot(float a) { return Single(Div(1.0L, std::tan(static_cast<Ext>(a)))); }

Ext Hypot(Ext a, Ext b) {
  const Ext fa = std::fabs(a);
  const Ext fb = std::fabs(b);
  const Ext m = fa > fb ? fa : fb;
  const Ext n = fa > fb ? fb : fa;
  if (n == 0) return m;
  const Ext q = n / m;
  return Checked(m * std::sqrt(1.0L + q * q));
}

}  // namespace goniogrid::ext
