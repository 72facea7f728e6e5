// The software extended type as a value: the operators and conversions of
// long double, with the x87's bits on every processor. The faults of each
// operation are not kept: as with long double, a checked step tells them
// from the operands and the result (an infinity, a NaN).
#pragma once

#include <cstdint>
#include <limits>

#include "x87/soft_extended.h"

namespace goniogrid::x87 {

class Extended {
 private:
  // Defined before the constructors that use it in constant expressions:
  // clang 14 (emscripten's) does not find a member template defined later.
  template <typename F, typename V>
  static constexpr TSoftExt Quietly(F from, V v) {
    unsigned flags = 0;
    return from(v, flags);
  }

 public:
  constexpr Extended() = default;
  // Exact, as the x87 loads them; a signalling NaN is quieted.
  constexpr Extended(float v) : bits_(Quietly(FromFloat, v)) {}    // NOLINT(google-explicit-constructor)
  constexpr Extended(double v) : bits_(Quietly(FromDouble, v)) {}  // NOLINT(google-explicit-constructor)
  constexpr Extended(int v) : bits_(FromInt64(v)) {}               // NOLINT(google-explicit-constructor)
  constexpr Extended(long v) : bits_(FromInt64(v)) {}              // NOLINT(google-explicit-constructor)
  constexpr Extended(long long v) : bits_(FromInt64(v)) {}         // NOLINT(google-explicit-constructor)
  constexpr Extended(unsigned v) : bits_(FromUint64(v)) {}         // NOLINT(google-explicit-constructor)
  constexpr Extended(unsigned long v) : bits_(FromUint64(v)) {}    // NOLINT(google-explicit-constructor)
  constexpr Extended(unsigned long long v) : bits_(FromUint64(v)) {}  // NOLINT(google-explicit-constructor)

  static constexpr Extended FromBits(TSoftExt bits) {
    Extended e;
    e.bits_ = bits;
    return e;
  }
  constexpr TSoftExt Bits() const { return bits_; }

  // Rounded once, to nearest, ties to even.
  explicit operator float() const { return ToFloat(bits_, ignored_); }
  explicit operator double() const { return ToDouble(bits_, ignored_); }
  // Toward zero, as C++ converts to an integer (a value out of the type's
  // range is undefined there; here it gives the 64-bit indefinite, cut).
  explicit operator int() const { return static_cast<int>(TruncateToInt64(bits_, ignored_)); }
  explicit operator long() const { return static_cast<long>(TruncateToInt64(bits_, ignored_)); }
  explicit operator long long() const { return TruncateToInt64(bits_, ignored_); }

  friend Extended operator+(Extended a, Extended b) {
    return FromBits(Add(a.bits_, b.bits_, ignored_));
  }
  friend Extended operator-(Extended a, Extended b) {
    return FromBits(Sub(a.bits_, b.bits_, ignored_));
  }
  friend Extended operator*(Extended a, Extended b) {
    return FromBits(Mul(a.bits_, b.bits_, ignored_));
  }
  friend Extended operator/(Extended a, Extended b) {
    return FromBits(Div(a.bits_, b.bits_, ignored_));
  }
  friend Extended operator-(Extended a) { return FromBits(Neg(a.bits_)); }
  Extended& operator+=(Extended b) { return *this = *this + b; }
  Extended& operator-=(Extended b) { return *this = *this - b; }
  Extended& operator*=(Extended b) { return *this = *this * b; }
  Extended& operator/=(Extended b) { return *this = *this / b; }

  // As long double compares: false with a NaN, +0 == -0.
  friend bool operator==(Extended a, Extended b) { return Equal(a.bits_, b.bits_, ignored_); }
  friend bool operator!=(Extended a, Extended b) { return !(a == b); }
  friend bool operator<(Extended a, Extended b) { return Less(a.bits_, b.bits_, ignored_); }
  friend bool operator<=(Extended a, Extended b) { return LessEqual(a.bits_, b.bits_, ignored_); }
  friend bool operator>(Extended a, Extended b) { return b < a; }
  friend bool operator>=(Extended a, Extended b) { return b <= a; }

 private:
  TSoftExt bits_{};
  // The faults of an operation, not kept (see above).
  static inline thread_local unsigned ignored_ = 0;
};

inline Extended fabs(Extended a) {
  return Extended::FromBits(Abs(a.Bits()));
}
inline Extended sqrt(Extended a) {
  unsigned ignored = 0;
  return Extended::FromBits(Sqrt(a.Bits(), ignored));
}
// The nearest integral value, ties to even (rint), and as a 64-bit integer
// (llrint: the integer indefinite INT64_MIN out of range).
inline Extended rint(Extended a) {
  unsigned ignored = 0;
  return Extended::FromBits(RoundToIntegral(a.Bits(), ignored));
}
inline long long llrint(Extended a) {
  unsigned ignored = 0;
  return RoundToInt64(a.Bits(), ignored);
}
inline bool isnan(Extended a) {
  return IsNaN(a.Bits()) || IsUnsupported(a.Bits());
}
inline bool isinf(Extended a) {
  return IsInfinity(a.Bits());
}
inline bool isfinite(Extended a) {
  return ExponentOf(a.Bits()) != kMaxExponent && !IsUnsupported(a.Bits());
}
inline bool signbit(Extended a) {
  return SignOf(a.Bits());
}

}  // namespace goniogrid::x87

// The limits of the x87's extended format, as std::numeric_limits<long
// double> gives them on x86.
template <>
class std::numeric_limits<goniogrid::x87::Extended> {
  using E = goniogrid::x87::Extended;
  using B = goniogrid::x87::TSoftExt;

 public:
  static constexpr bool is_specialized = true;
  static constexpr bool is_signed = true;
  static constexpr bool is_integer = false;
  static constexpr bool is_exact = false;
  static constexpr bool has_infinity = true;
  static constexpr bool has_quiet_NaN = true;
  static constexpr bool has_signaling_NaN = true;
  static constexpr bool is_iec559 = true;
  static constexpr int radix = 2;
  static constexpr int digits = 64;
  static constexpr int min_exponent = -16381;
  static constexpr int max_exponent = 16384;
  static constexpr E max() { return E::FromBits(B{0xFFFFFFFFFFFFFFFFu, 0x7FFE}); }
  static constexpr E lowest() { return E::FromBits(B{0xFFFFFFFFFFFFFFFFu, 0xFFFE}); }
  static constexpr E min() { return E::FromBits(B{0x8000000000000000u, 0x0001}); }
  static constexpr E denorm_min() { return E::FromBits(B{1, 0}); }
  static constexpr E epsilon() { return E::FromBits(B{0x8000000000000000u, 16383 - 63}); }
  static constexpr E infinity() { return E::FromBits(B{0x8000000000000000u, 0x7FFF}); }
  static constexpr E quiet_NaN() { return E::FromBits(B{0xC000000000000000u, 0x7FFF}); }
};
