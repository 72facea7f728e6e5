// The exact functions of the extended type (hypot through an integer square
// root, fmod through integer remainders, the roundings to integers) and
// fmin/fmax. The one double operation (the seed of the square root, in
// Root128) only starts a search that ends on the exact integer root.
#include "x87/ext_math.h"

#include <bit>
#include <cstdint>
#include <utility>

#include "x87/ext_fixed.h"
#include "x87/u128.h"

namespace goniogrid::x87 {
namespace {

constexpr std::uint64_t kTop = 0x8000000000000000u;

TSoftExt QuietNaN(TSoftExt a) {
  if (IsUnsupported(a)) return kDefaultNaN;
  return {a.Significand | 0x4000000000000000u, a.SignExponent};
}

bool IsNaNLike(TSoftExt a) {
  return IsNaN(a) || IsUnsupported(a);
}

// m 2^(e - 63) as an extended value (exact when it is one).
TSoftExt FromParts(bool negative, std::uint64_t m, int e) {
  return emath::RoundWords(&m, 1, static_cast<std::int64_t>(e) - 63, negative);
}

// ------------------------------------------------------------------ hypot

// 256-bit unsigned integers, the least significant word first.
struct TU256 {
  std::uint64_t W[4] = {};
};

bool LessEqual(const TU256& a, const TU256& b) {
  for (int i = 3; i >= 0; --i)
    if (a.W[i] != b.W[i]) return a.W[i] < b.W[i];
  return true;
}

TU256 Add(const TU256& a, const TU256& b) {
  TU256 r;
  std::uint64_t carry = 0;
  for (int i = 0; i < 4; ++i) {
    const std::uint64_t s = a.W[i] + b.W[i];
    const std::uint64_t c1 = s < a.W[i] ? 1u : 0u;
    r.W[i] = s + carry;
    carry = c1 + (r.W[i] < s ? 1u : 0u);
  }
  return r;
}

TU256 Shl(const TU256& a, int n) {
  TU256 r;
  const int words = n / 64, bits = n % 64;
  for (int i = 3; i >= words; --i) {
    std::uint64_t w = a.W[i - words] << bits;
    if (bits != 0 && i - words - 1 >= 0) w |= a.W[i - words - 1] >> (64 - bits);
    r.W[i] = w;
  }
  return r;
}

TU256 Shr(const TU256& a, int n) {
  TU256 r;
  const int words = n / 64, bits = n % 64;
  for (int i = 0; i + words < 4; ++i) {
    std::uint64_t w = a.W[i + words] >> bits;
    if (bits != 0 && i + words + 1 < 4) w |= a.W[i + words + 1] << (64 - bits);
    r.W[i] = w;
  }
  return r;
}

int TopBit(const TU256& a) {
  for (int i = 3; i >= 0; --i)
    if (a.W[i] != 0) return 64 * i + 63 - std::countl_zero(a.W[i]);
  return -1;
}

TU256 Square(std::uint64_t m) {
  const u128::U128 p = u128::Mul(m, m);
  TU256 r;
  r.W[0] = u128::Lo(p);
  r.W[1] = u128::Hi(p);
  return r;
}

// The square of a 128-bit integer.
TU256 Square128(std::uint64_t hi, std::uint64_t lo) {
  const u128::U128 ll = u128::Mul(lo, lo), hl = u128::Mul(hi, lo), hh = u128::Mul(hi, hi);
  TU256 r;
  r.W[0] = u128::Lo(ll);
  r.W[2] = u128::Lo(hh);
  r.W[3] = u128::Hi(hh);
  // + 2 hl 2^64
  TU256 cross;
  cross.W[1] = u128::Lo(hl);
  cross.W[2] = u128::Hi(hl);
  cross = Shl(cross, 1);
  TU256 low;
  low.W[1] = u128::Hi(ll);
  return Add(Add(r, cross), low);
}

// floor(sqrt(s)) for s in [2^254, 2^256), 128 bits, and whether s was no
// perfect square. The top 64 bits r1, the exact root of the top 128 bits of
// s (Root128); the low 64 bits from
// (s - r1^2 2^128) / (2 r1 2^64), which exceeds them by at most 3; then
// exact by steps of one.
TU256 IntegerSqrt(const TU256& s, bool& inexact) {
  const u128::U128 top = u128::Make(s.W[3], s.W[2]);
  const std::uint64_t r1 = emath::Root128(top);
  std::uint64_t unused = 0;
  // D = s - r1^2 2^128 < (2 r1 + 1) 2^128; the estimate floor((D >> 65) / r1).
  const u128::U128 rest1 = u128::Sub(top, u128::Mul(r1, r1));  // <= 2 r1
  TU256 d;
  d.W[0] = s.W[0];
  d.W[1] = s.W[1];
  d.W[2] = u128::Lo(rest1);
  d.W[3] = u128::Hi(rest1);
  const TU256 shifted = Shr(d, 65);
  const u128::U128 q = u128::DivRem(u128::Make(shifted.W[1], shifted.W[0]), r1, unused);
  std::uint64_t r0 = u128::Hi(q) != 0 ? ~std::uint64_t{0} : u128::Lo(q);
  std::uint64_t r_hi = r1;
  // Down while the square exceeds s (r0 may be too large by a few).
  for (;;) {
    if (LessEqual(Square128(r_hi, r0), s)) break;
    if (r0 == 0) {
      --r_hi;
      r0 = ~std::uint64_t{0};
    } else {
      --r0;
    }
  }
  // Up while the next square still fits.
  for (;;) {
    std::uint64_t n_hi = r_hi, n0 = r0 + 1;
    if (n0 == 0) ++n_hi;
    if (n_hi == 0 || !LessEqual(Square128(n_hi, n0), s)) break;
    r_hi = n_hi;
    r0 = n0;
  }
  TU256 root;
  root.W[0] = r0;
  root.W[1] = r_hi;
  inexact = !LessEqual(s, Square128(r_hi, r0));
  return root;
}

TSoftExt HypotBits(TSoftExt x, TSoftExt y) {
  if (IsInfinity(x) || IsInfinity(y)) return Pack(false, kMaxExponent, kTop);
  if (IsNaNLike(x)) return QuietNaN(x);
  if (IsNaNLike(y)) return QuietNaN(y);
  if (IsZero(x) && IsZero(y)) return Pack(false, 0, 0);
  if (IsZero(y)) return FromParts(false, emath::UnpackFinite(x).M, emath::UnpackFinite(x).E);
  if (IsZero(x)) return FromParts(false, emath::UnpackFinite(y).M, emath::UnpackFinite(y).E);
  emath::TUnpacked a = emath::UnpackFinite(x), b = emath::UnpackFinite(y);
  if (b.E > a.E || (b.E == a.E && b.M > a.M)) std::swap(a, b);
  const int d = a.E - b.E;
  // |a| >= 2^40 |b|: hypot = |a| sqrt(1 + (b/a)^2) lies above |a| by less
  // than 2^-79 |a|, under half an ulp: the result is |a|.
  if (d > 40) return FromParts(false, a.M, a.E);
  // hypot^2 = (Ma^2 4^d + Mb^2) 2^(2 (Eb - 63)), the sum exact below 2^210;
  // shifted up by an even count to 255 or 256 bits, its root has 128 bits.
  TU256 sum = Add(Shl(Square(a.M), 2 * d), Square(b.M));
  const int shift = (255 - TopBit(sum)) / 2 * 2;  // even, top bit to 254 or 255
  sum = Shl(sum, shift);
  bool inexact = false;
  const TU256 root = IntegerSqrt(sum, inexact);
  // The root's two words and a sticky bit below them.
  const std::uint64_t words[3] = {inexact ? 1u : 0u, root.W[0], root.W[1]};
  return emath::RoundWords(words, 3, static_cast<std::int64_t>(b.E) - 63 - shift / 2 - 64, false);
}

// ------------------------------------------------------------------- fmod

TSoftExt FmodBits(TSoftExt x, TSoftExt y) {
  if (IsNaNLike(x)) return QuietNaN(x);
  if (IsNaNLike(y)) return QuietNaN(y);
  if (IsInfinity(x) || IsZero(y)) return kDefaultNaN;
  if (IsZero(x) || IsInfinity(y)) return x;
  const emath::TUnpacked a = emath::UnpackFinite(x), b = emath::UnpackFinite(y);
  if (a.E < b.E || (a.E == b.E && a.M < b.M)) return FromParts(a.Negative, a.M, a.E);
  // Ma 2^(Ea - Eb) mod Mb, 63 bits of the power at a time.
  std::uint64_t r = a.M % b.M;
  for (int left = a.E - b.E; left > 0 && r != 0;) {
    const int step = left < 63 ? left : 63;
    const u128::U128 n = u128::Make(r >> (64 - step), r << step);
    u128::DivRem(n, b.M, r);
    left -= step;
  }
  if (r == 0) return Pack(a.Negative, 0, 0);
  return emath::RoundWords(&r, 1, static_cast<std::int64_t>(b.E) - 63, a.Negative);
}

// ------------------------------------------------------ integral values

enum class TToIntegral { Floor, Ceil, Trunc, Round };

TSoftExt IntegralBits(TSoftExt a, TToIntegral mode) {
  if (IsNaNLike(a)) return QuietNaN(a);
  if (IsInfinity(a) || IsZero(a)) return a;
  const emath::TUnpacked x = emath::UnpackFinite(a);
  if (x.E >= 63) return a;                // integral already
  std::uint64_t whole = 0, fraction = 0;  // fraction: its first bit at bit 63
  if (x.E >= 0) {
    whole = x.M >> (63 - x.E);
    fraction = x.M << (x.E + 1);
  } else {
    fraction = x.E == -1 ? x.M : 1;  // below 1/2: any non-zero stand-in
  }
  bool up = false;  // the magnitude rounded up
  switch (mode) {
    case TToIntegral::Floor:
      up = x.Negative && fraction != 0;
      break;
    case TToIntegral::Ceil:
      up = !x.Negative && fraction != 0;
      break;
    case TToIntegral::Trunc:
      up = false;
      break;
    case TToIntegral::Round:
      up = fraction >= kTop;
      break;
  }
  if (up) ++whole;  // whole < 2^63 here
  if (whole == 0) return Pack(x.Negative, 0, 0);
  const TSoftExt magnitude = FromUint64(whole);
  return x.Negative ? Neg(magnitude) : magnitude;
}

// ------------------------------------------------------------- fmin/fmax

// One operand a NaN: the other; otherwise the smaller (larger); of equal
// ones (+0 and -0) fmin gives the first and fmax the second, as the x87's
// fminl and fmaxl of glibc (both ask whether y < x).
TSoftExt MinMaxBits(TSoftExt x, TSoftExt y, bool max) {
  if (IsNaNLike(x)) return IsNaNLike(y) ? QuietNaN(y) : y;
  if (IsNaNLike(y)) return x;
  unsigned ignored = 0;
  const bool y_below = Less(y, x, ignored);
  return y_below != max ? y : x;
}

}  // namespace

Extended hypot(Extended x, Extended y) {
  return Extended::FromBits(HypotBits(x.Bits(), y.Bits()));
}

Extended fmod(Extended x, Extended y) {
  return Extended::FromBits(FmodBits(x.Bits(), y.Bits()));
}

Extended floor(Extended a) {
  return Extended::FromBits(IntegralBits(a.Bits(), TToIntegral::Floor));
}

Extended ceil(Extended a) {
  return Extended::FromBits(IntegralBits(a.Bits(), TToIntegral::Ceil));
}

Extended trunc(Extended a) {
  return Extended::FromBits(IntegralBits(a.Bits(), TToIntegral::Trunc));
}

Extended round(Extended a) {
  return Extended::FromBits(IntegralBits(a.Bits(), TToIntegral::Round));
}

Extended nearbyint(Extended a) {
  return rint(a);
}

Extended fmin(Extended x, Extended y) {
  return Extended::FromBits(MinMaxBits(x.Bits(), y.Bits(), false));
}

Extended fmax(Extended x, Extended y) {
  return Extended::FromBits(MinMaxBits(x.Bits(), y.Bits(), true));
}

}  // namespace goniogrid::x87
