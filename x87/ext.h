// The extended type the whole program computes in, chosen at configure time
// (GONIOGRID_SOFT_EXTENDED): long double where it is the x87's 80-bit type,
// else the software type with the same bits. Nothing above this header names
// long double for a computed value.
//
// The math functions come as one overload set per name, ext::sin and so on:
// the C library's for long double, double and float, the software type's own
// for x87::Extended.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "x87/ext_math.h"
#include "x87/extended.h"
#include "x87/soft_extended.h"

#if GONIOGRID_SOFT_EXTENDED
namespace goniogrid::x87 {

// x - n y with n the integer nearest x / y, ties to even: exact, as IEEE
// remainder is. Through fmod by 2|y|, which leaves |r| < 2|y| exactly.
inline Extended remainder(Extended x, Extended y) {
  if (isnan(x) || isnan(y) || isinf(x) || y == 0) return std::numeric_limits<Extended>::quiet_NaN();
  if (isinf(y)) return x;
  const Extended ay = fabs(y);
  Extended r = fabs(x);
  if (ay <= std::numeric_limits<Extended>::max() / 2) r = fmod(r, ay + ay);
  // r in [0, 2|y|): take off |y| once or twice, to the nearest, ties to even.
  if (r + r > ay) {
    r = r - ay;
    if (r + r >= ay) r = r - ay;
  }
  return signbit(x) ? -r : r;
}

}  // namespace goniogrid::x87
#endif

namespace goniogrid::ext {

#if GONIOGRID_SOFT_EXTENDED
using Ext = x87::Extended;
// The arithmetic of Ext, as --version names it.
inline constexpr char kArithmetic[] = "software extended";
#else
using Ext = long double;
inline constexpr char kArithmetic[] = "x87 extended";
#endif

// The extended value of the given bits: the sign and biased exponent (the
// x87's top 16 bits) and the 64-bit significand with its integer bit.
// Constants that are not exact in double are written this way.
namespace detail {
// long double as it lies in memory on x86: the ten bytes, then padding.
struct TBytes {
  std::uint64_t Significand;
  std::uint16_t SignExponent;
  std::uint16_t Padding[(sizeof(long double) - 10) / 2];
};
}  // namespace detail

constexpr Ext FromBits(std::uint16_t sign_exponent, std::uint64_t significand) {
#if GONIOGRID_SOFT_EXTENDED
  return Ext::FromBits(x87::TSoftExt{significand, sign_exponent});
#else
  static_assert(sizeof(detail::TBytes) == sizeof(long double));
  return std::bit_cast<long double>(detail::TBytes{significand, sign_exponent, {}});
#endif
}

// The bits of an extended value.
constexpr x87::TSoftExt BitsOf(Ext v) {
#if GONIOGRID_SOFT_EXTENDED
  return v.Bits();
#else
  const auto bytes = std::bit_cast<detail::TBytes>(v);
  return x87::TSoftExt{bytes.Significand, bytes.SignExponent};
#endif
}

using std::atan;
using std::atan2;
using std::ceil;
using std::cos;
using std::fabs;
using std::floor;
using std::fmax;
using std::fmin;
using std::fmod;
using std::hypot;
using std::isfinite;
using std::isinf;
using std::isnan;
using std::llrint;
using std::nearbyint;
using std::rint;
using std::remainder;
using std::round;
using std::signbit;
using std::sin;
using std::sqrt;
using std::tan;
using std::trunc;
#if GONIOGRID_SOFT_EXTENDED
using x87::atan;
using x87::atan2;
using x87::ceil;
using x87::cos;
using x87::fabs;
using x87::floor;
using x87::fmax;
using x87::fmin;
using x87::fmod;
using x87::hypot;
using x87::isfinite;
using x87::isinf;
using x87::isnan;
using x87::llrint;
using x87::nearbyint;
using x87::rint;
using x87::remainder;
using x87::round;
using x87::signbit;
using x87::sin;
using x87::sqrt;
using x87::tan;
using x87::trunc;
#endif

// The transcendental functions correctly rounded, the same bits on every
// processor and in both builds (the C library's long double ones are not
// always the nearest value, and differ from one library to another). The
// geometry of the fix, the arcs and the files computes with these; the grid
// keeps the x87's own atan where it has one.
namespace cr {
#if GONIOGRID_SOFT_EXTENDED
using x87::acos;
using x87::asin;
using x87::atan;
using x87::atan2;
using x87::cos;
using x87::hypot;
using x87::sin;
using x87::tan;
#else
namespace detail {
inline x87::Extended Soft(long double v) {
  return x87::Extended::FromBits(BitsOf(v));
}
inline long double Native(x87::Extended v) {
  return FromBits(v.Bits().SignExponent, v.Bits().Significand);
}
}  // namespace detail
inline long double acos(long double v) {
  return detail::Native(x87::acos(detail::Soft(v)));
}
inline long double asin(long double v) {
  return detail::Native(x87::asin(detail::Soft(v)));
}
inline long double atan(long double v) {
  return detail::Native(x87::atan(detail::Soft(v)));
}
inline long double atan2(long double y, long double x) {
  return detail::Native(x87::atan2(detail::Soft(y), detail::Soft(x)));
}
inline long double cos(long double v) {
  return detail::Native(x87::cos(detail::Soft(v)));
}
inline long double hypot(long double x, long double y) {
  return detail::Native(x87::hypot(detail::Soft(x), detail::Soft(y)));
}
inline long double sin(long double v) {
  return detail::Native(x87::sin(detail::Soft(v)));
}
inline long double tan(long double v) {
  return detail::Native(x87::tan(detail::Soft(v)));
}
#endif
}  // namespace cr

}  // namespace goniogrid::ext
