#include "x87/soft_extended.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

#include "x87/u128.h"

namespace goniogrid::x87 {
namespace {

using u128::U128;

constexpr std::uint64_t kIntegerBit = 0x8000000000000000u;
constexpr std::uint64_t kQuietBit = 0x4000000000000000u;
constexpr std::uint64_t kHalf = 0x8000000000000000u;

// A finite value taken apart: Significand / 2^63 * 2^(Exponent - kBias),
// the significand normalised (bit 63 set) unless the value is zero. The
// exponent may lie outside the encodable range on the way to rounding.
struct TParts {
  bool Negative = false;
  std::int32_t Exponent = 0;
  std::uint64_t Significand = 0;
};

bool IsZeroParts(const TParts& p) {
  return p.Significand == 0;
}

// A finite supported value (zero, subnormal, pseudo-denormal, normal).
TParts Unpack(TSoftExt a) {
  TParts p{SignOf(a), ExponentOf(a), a.Significand};
  // A subnormal and a pseudo-denormal are scaled as the smallest normal.
  if (p.Exponent == 0) p.Exponent = 1;
  if (p.Significand == 0) return p;
  const int shift = std::countl_zero(p.Significand);
  p.Significand <<= shift;
  p.Exponent -= shift;
  return p;
}

constexpr TSoftExt Infinity(bool negative) {
  return Pack(negative, kMaxExponent, kIntegerBit);
}
constexpr TSoftExt Zero(bool negative) {
  return Pack(negative, 0, 0);
}

TSoftExt Invalid(unsigned& flags) {
  flags |= kInvalid;
  return kDefaultNaN;
}

TSoftExt Quiet(TSoftExt a) {
  return {a.Significand | kQuietBit, a.SignExponent};
}

// The NaN an operation on two operands gives when either is a NaN (neither
// being unsupported): a signalling one is an invalid operation; a quiet NaN
// wins over a signalling one; of two NaNs alike the one of the larger
// significand, and of equal significands the positive one; always quieted.
TSoftExt PropagateNaN(TSoftExt a, TSoftExt b, unsigned& flags) {
  const bool signalling_a = IsSignalingNaN(a), signalling_b = IsSignalingNaN(b);
  if (signalling_a || signalling_b) {
    flags |= kInvalid;
    if (signalling_a && !signalling_b) return Quiet(IsNaN(b) ? b : a);
    if (signalling_b && !signalling_a) return Quiet(IsNaN(a) ? a : b);
  }
  if (!IsNaN(a)) return Quiet(b);
  if (!IsNaN(b)) return Quiet(a);
  if (a.Significand != b.Significand) return Quiet(a.Significand > b.Significand ? a : b);
  return Quiet(SignOf(a) && !SignOf(b) ? b : a);
}

// Rounds Significand (normalised, or zero) with the bits below it in
// `extra` (bit 63 the first of them) to 64 bits, to nearest, ties to even,
// and packs it: the overflow to infinity, the gradual underflow, tininess
// told after rounding.
TSoftExt RoundPack(bool negative, std::int32_t exponent, std::uint64_t significand,
                   std::uint64_t extra, unsigned& flags) {
  if (significand == 0 && extra == 0) return Zero(negative);
  bool increment = extra >= kHalf;
  if (exponent <= 0) {
    // Below the normal range: the bits shifted out join the extra ones.
    const bool tiny = exponent < 0 || !increment || significand != ~std::uint64_t{0};
    const int shift = 1 - exponent;
    const U128 both = u128::ShrJam(u128::Make(significand, extra), shift);
    significand = u128::Hi(both);
    extra = u128::Lo(both);
    if (extra != 0) {
      flags |= kInexact;
      if (tiny) flags |= kUnderflow;
    }
    increment = extra >= kHalf;
    if (increment) {
      ++significand;
      if ((extra & ~kHalf) == 0) significand &= ~std::uint64_t{1};
    }
    // A carry into bit 63 makes the smallest normal.
    return Pack(negative, (significand & kIntegerBit) != 0 ? 1 : 0, significand);
  }
  if (exponent > 0x7FFE || (exponent == 0x7FFE && significand == ~std::uint64_t{0} && increment)) {
    flags |= kOverflow | kInexact;
    return Infinity(negative);
  }
  if (extra != 0) flags |= kInexact;
  if (increment) {
    ++significand;
    if (significand == 0) {
      ++exponent;
      significand = kIntegerBit;
    } else if ((extra & ~kHalf) == 0) {
      significand &= ~std::uint64_t{1};
    }
  }
  return Pack(negative, static_cast<std::uint16_t>(exponent), significand);
}

// A 128-bit significand (not zero) with its bit `point` standing for the
// integer bit at `exponent`, normalised and rounded.
TSoftExt RoundPack128(bool negative, std::int32_t exponent, U128 value, int point,
                      unsigned& flags) {
  const int leading = u128::CountLeadingZeros(value);
  value = u128::Shl(value, leading);
  return RoundPack(negative, exponent + (127 - leading) - point, u128::Hi(value), u128::Lo(value),
                   flags);
}

TSoftExt AddSigned(TSoftExt a, TSoftExt b, bool negate_b, unsigned& flags) {
  if (IsUnsupported(a) || IsUnsupported(b)) return Invalid(flags);
  if (IsNaN(a) || IsNaN(b)) return PropagateNaN(a, b, flags);
  const bool sign_a = SignOf(a), sign_b = SignOf(b) != negate_b;
  if (IsInfinity(a)) {
    if (IsInfinity(b) && sign_a != sign_b) return Invalid(flags);
    return Infinity(sign_a);
  }
  if (IsInfinity(b)) return Infinity(sign_b);
  TParts x = Unpack(a), y = Unpack(b);
  x.Negative = sign_a;
  y.Negative = sign_b;
  if (IsZeroParts(x) && IsZeroParts(y)) return Zero(sign_a && sign_b);
  if (IsZeroParts(x)) return RoundPack(y.Negative, y.Exponent, y.Significand, 0, flags);
  if (IsZeroParts(y)) return RoundPack(x.Negative, x.Exponent, x.Significand, 0, flags);
  if (x.Exponent < y.Exponent || (x.Exponent == y.Exponent && x.Significand < y.Significand))
    std::swap(x, y);
  // Two bits of headroom for the carry, 62 below the significand for the
  // alignment; what is shifted out beyond them is jammed into bit 0.
  constexpr int kPoint = 125;
  const U128 big = u128::Make(x.Significand >> 2, x.Significand << 62);
  const U128 small =
      u128::ShrJam(u128::Make(y.Significand >> 2, y.Significand << 62), x.Exponent - y.Exponent);
  if (x.Negative == y.Negative)
    return RoundPack128(x.Negative, x.Exponent, u128::Add(big, small), kPoint, flags);
  const U128 difference = u128::Sub(big, small);
  if (u128::IsZero(difference)) return Zero(false);
  return RoundPack128(x.Negative, x.Exponent, difference, kPoint, flags);
}

// Rounds the finite value to an integral one, ties to even: the magnitude
// in `magnitude` with `carry` when it reached 2^64, whether any fraction was
// dropped. Only for exponents below 64 + kBias.
struct TIntegral {
  std::uint64_t Magnitude = 0;
  bool Carry = false;
  bool Inexact = false;
};
TIntegral RoundIntegral(const TParts& p) {
  TIntegral r;
  if (IsZeroParts(p)) return r;
  const std::int32_t e = p.Exponent - kBias;  // value = significand / 2^63 * 2^e
  if (e >= 63) {
    r.Magnitude = p.Significand;  // integral already (e == 63 only here)
    return r;
  }
  if (e < -1) {
    r.Inexact = true;
    return r;
  }
  const int shift = 63 - e;  // 1 .. 64
  const std::uint64_t whole = shift == 64 ? 0 : p.Significand >> shift;
  const std::uint64_t fraction = shift == 64 ? p.Significand : p.Significand << (64 - shift);
  r.Magnitude = whole;
  r.Inexact = fraction != 0;
  if (fraction > kHalf || (fraction == kHalf && (whole & 1u) != 0)) {
    ++r.Magnitude;
    r.Carry = r.Magnitude == 0;
  }
  return r;
}

// The bits of the value in the format (sign, biased exponent, fraction).
std::uint64_t ToFormat(TSoftExt a, const detail::TFormat& f, unsigned& flags) {
  const int exponent_bits = f.MaxExponent == 127 ? 8 : 11;
  const std::uint64_t sign = SignOf(a) ? std::uint64_t{1} << (f.FractionBits + exponent_bits) : 0;
  const std::uint64_t all_ones_exponent = ((std::uint64_t{1} << exponent_bits) - 1)
                                          << f.FractionBits;
  const std::uint64_t quiet = std::uint64_t{1} << (f.FractionBits - 1);
  if (IsUnsupported(a)) a = Invalid(flags);
  if (IsNaN(a)) {
    if (IsSignalingNaN(a)) flags |= kInvalid;
    const std::uint64_t payload = (a.Significand << 1) >> (64 - f.FractionBits);
    const std::uint64_t nan_sign =
        SignOf(a) ? std::uint64_t{1} << (f.FractionBits + exponent_bits) : 0;
    return nan_sign | all_ones_exponent | quiet | payload;
  }
  if (IsInfinity(a)) return sign | all_ones_exponent;
  const TParts p = Unpack(a);
  if (IsZeroParts(p)) return sign;
  const int e = p.Exponent - kBias;
  // Units of the format's last place: 2^(e - fraction_bits) in the normal
  // range, the subnormal quantum below it.
  const int unit = std::max(e, f.MinExponent) - f.FractionBits;
  const int drop = (e - 63) < unit ? unit - (e - 63) : 0;  // bits of the significand dropped
  std::uint64_t kept, rest;
  if (drop >= 64) {
    const U128 jammed = u128::ShrJam(u128::Make(p.Significand, 0), drop);
    kept = u128::Hi(jammed);
    rest = u128::Lo(jammed);
  } else {
    kept = p.Significand >> drop;
    rest = drop == 0 ? 0 : p.Significand << (64 - drop);
  }
  const bool tiny_before = e < f.MinExponent;
  if (rest > kHalf || (rest == kHalf && (kept & 1u) != 0)) ++kept;
  // kept now counts units; in the normal range it holds the integer bit.
  const std::uint64_t top = std::uint64_t{1} << f.FractionBits;
  std::uint64_t bits;
  if (tiny_before) {
    // A subnormal, or the smallest normal after a carry: its units are its
    // bits.
    bits = kept;
    if (rest != 0) {
      flags |= kInexact;
      // Tininess is told after rounding, as for the extended results: a
      // value just below the smallest normal that would round up to it at
      // the format's precision with an unbounded exponent is not tiny.
      bool tiny = true;
      if (e == f.MinExponent - 1) {
        const int d = 63 - f.FractionBits;
        const std::uint64_t unbounded = p.Significand >> d;
        const std::uint64_t below = p.Significand << (64 - d);
        const bool up = below > kHalf || (below == kHalf && (unbounded & 1u) != 0);
        tiny = !(up && unbounded == (std::uint64_t{1} << (f.FractionBits + 1)) - 1);
      }
      if (tiny) flags |= kUnderflow;
    }
    return sign | bits;
  }
  int biased = e - f.MinExponent + 1;
  if (kept >= (top << 1)) {  // the rounding carried into a new bit
    kept >>= 1;
    ++biased;
  }
  if (e > f.MaxExponent || biased > f.MaxExponent - f.MinExponent + 1) {
    flags |= kOverflow | kInexact;
    return sign | all_ones_exponent;
  }
  if (rest != 0) flags |= kInexact;
  return sign | (static_cast<std::uint64_t>(biased) << f.FractionBits) | (kept & (top - 1));
}

// -1, 0, 1 for a < b, a == b, a > b; both ordered (no NaN, none unsupported).
int Order(TSoftExt a, TSoftExt b) {
  const auto key = [](TSoftExt v, bool& zero) {
    if (IsInfinity(v)) {
      zero = false;
      return TParts{SignOf(v), 0x7FFFFFFF, kIntegerBit};
    }
    const TParts p = Unpack(v);
    zero = IsZeroParts(p);
    return p;
  };
  bool zero_a, zero_b;
  const TParts x = key(a, zero_a), y = key(b, zero_b);
  if (zero_a && zero_b) return 0;
  const int sign_x = zero_a ? 0 : (x.Negative ? -1 : 1);
  const int sign_y = zero_b ? 0 : (y.Negative ? -1 : 1);
  if (sign_x != sign_y) return sign_x < sign_y ? -1 : 1;
  int magnitude = 0;
  if (x.Exponent != y.Exponent)
    magnitude = x.Exponent < y.Exponent ? -1 : 1;
  else if (x.Significand != y.Significand)
    magnitude = x.Significand < y.Significand ? -1 : 1;
  return sign_x < 0 ? -magnitude : magnitude;
}

}  // namespace

bool IsNaN(TSoftExt a) {
  return ExponentOf(a) == kMaxExponent && (a.Significand & kIntegerBit) != 0 &&
         (a.Significand << 1) != 0;
}
bool IsSignalingNaN(TSoftExt a) {
  return IsNaN(a) && (a.Significand & kQuietBit) == 0;
}
bool IsInfinity(TSoftExt a) {
  return ExponentOf(a) == kMaxExponent && a.Significand == kIntegerBit;
}
bool IsZero(TSoftExt a) {
  return ExponentOf(a) == 0 && a.Significand == 0;
}
bool IsUnsupported(TSoftExt a) {
  return ExponentOf(a) != 0 && (a.Significand & kIntegerBit) == 0;
}

TSoftExt detail::AddSlow(TSoftExt a, TSoftExt b, unsigned& flags) {
  return AddSigned(a, b, false, flags);
}

TSoftExt detail::SubSlow(TSoftExt a, TSoftExt b, unsigned& flags) {
  return AddSigned(a, b, true, flags);
}

TSoftExt detail::MulSlow(TSoftExt a, TSoftExt b, unsigned& flags) {
  if (IsUnsupported(a) || IsUnsupported(b)) return Invalid(flags);
  if (IsNaN(a) || IsNaN(b)) return PropagateNaN(a, b, flags);
  const bool negative = SignOf(a) != SignOf(b);
  if (IsInfinity(a) || IsInfinity(b)) {
    if (IsZero(a) || IsZero(b) || (IsInfinity(a) ? Unpack(b) : Unpack(a)).Significand == 0)
      return Invalid(flags);
    return Infinity(negative);
  }
  const TParts x = Unpack(a), y = Unpack(b);
  if (IsZeroParts(x) || IsZeroParts(y)) return Zero(negative);
  // The product of two significands in [2^63, 2^64) has its integer bit at
  // 126 (times 2^(ex + ey)).
  return RoundPack128(negative, x.Exponent + y.Exponent - kBias,
                      u128::Mul(x.Significand, y.Significand), 126, flags);
}

TSoftExt detail::DivSlow(TSoftExt a, TSoftExt b, unsigned& flags) {
  if (IsUnsupported(a) || IsUnsupported(b)) return Invalid(flags);
  if (IsNaN(a) || IsNaN(b)) return PropagateNaN(a, b, flags);
  const bool negative = SignOf(a) != SignOf(b);
  if (IsInfinity(a)) {
    if (IsInfinity(b)) return Invalid(flags);
    return Infinity(negative);
  }
  if (IsInfinity(b)) return Zero(negative);
  const TParts x = Unpack(a), y = Unpack(b);
  if (IsZeroParts(y)) {
    if (IsZeroParts(x)) return Invalid(flags);
    flags |= kDivideByZero;
    return Infinity(negative);
  }
  if (IsZeroParts(x)) return Zero(negative);
  // (x << 64) / y lies in (2^63, 2^65): 64 or 65 bits of quotient.
  std::uint64_t remainder;
  const U128 quotient = u128::DivRem(u128::Make(x.Significand, 0), y.Significand, remainder);
  const std::int32_t exponent = x.Exponent - y.Exponent + kBias;
  if (u128::Hi(quotient) != 0) {
    // 65 bits: the last is the first of the extra ones.
    const std::uint64_t extra =
        ((u128::Lo(quotient) & 1u) != 0 ? kHalf : 0) | (remainder != 0 ? 1u : 0u);
    return RoundPack(negative, exponent, (u128::Hi(quotient) << 63) | (u128::Lo(quotient) >> 1),
                     extra, flags);
  }
  // 64 bits: one more from the remainder, compared with half the divisor.
  const bool guard = remainder >= y.Significand - remainder;
  const bool sticky = guard ? remainder - (y.Significand - remainder) != 0 : remainder != 0;
  return RoundPack(negative, exponent - 1, u128::Lo(quotient),
                   (guard ? kHalf : 0) | (sticky ? 1u : 0u), flags);
}

TSoftExt Sqrt(TSoftExt a, unsigned& flags) {
  if (IsUnsupported(a)) return Invalid(flags);
  if (IsNaN(a)) {
    if (IsSignalingNaN(a)) flags |= kInvalid;
    return Quiet(a);
  }
  const TParts x = Unpack(a);
  if (IsZeroParts(x) && !IsInfinity(a)) return Zero(SignOf(a));
  if (SignOf(a)) return Invalid(flags);
  if (IsInfinity(a)) return a;
  // value = s / 2^63 * 2^e; with e even the root of s * 2^63 is the
  // significand of the root at e / 2, with e odd that of s * 2^64 at
  // (e - 1) / 2.
  const std::int32_t e = x.Exponent - kBias;
  const bool odd = (e & 1) != 0;
  const U128 n =
      odd ? u128::Make(x.Significand, 0) : u128::Make(x.Significand >> 1, x.Significand << 63);
  // The integer root of n (in [2^63, 2^64)): a double's root, one Newton
  // step, then exact by at most a step or two either way.
  const double approximate = std::sqrt(std::ldexp(static_cast<double>(u128::Hi(n)), 64) +
                                       static_cast<double>(u128::Lo(n)));
  std::uint64_t root =
      approximate >= 0x1p64 ? ~std::uint64_t{0} : static_cast<std::uint64_t>(approximate);
  std::uint64_t unused;
  const U128 newton = u128::Shr(u128::Add(u128::Make(0, root), u128::DivRem(n, root, unused)), 1);
  root = u128::Hi(newton) != 0 ? ~std::uint64_t{0} : u128::Lo(newton);
  while (u128::Less(n, u128::Mul(root, root))) --root;
  while (root != ~std::uint64_t{0} && !u128::Less(n, u128::Mul(root + 1, root + 1))) ++root;
  const U128 rest = u128::Sub(n, u128::Mul(root, root));
  // A root is never halfway between two: round up exactly when n exceeds
  // (root + 1/2)^2, that is when the rest exceeds root.
  std::uint64_t extra = 0;
  if (!u128::IsZero(rest)) extra = u128::Less(u128::Make(0, root), rest) ? kHalf | 1u : 1u;
  const std::int32_t half = odd ? (e - 1) / 2 : e / 2;
  return RoundPack(false, half + kBias, root, extra, flags);
}

bool detail::EqualSlow(TSoftExt a, TSoftExt b, unsigned& flags) {
  if (IsUnsupported(a) || IsUnsupported(b) || IsSignalingNaN(a) || IsSignalingNaN(b)) {
    flags |= kInvalid;
    return false;
  }
  if (IsNaN(a) || IsNaN(b)) return false;
  return Order(a, b) == 0;
}

bool detail::LessSlow(TSoftExt a, TSoftExt b, unsigned& flags) {
  if (IsUnsupported(a) || IsUnsupported(b) || IsNaN(a) || IsNaN(b)) {
    flags |= kInvalid;
    return false;
  }
  return Order(a, b) < 0;
}

bool detail::LessEqualSlow(TSoftExt a, TSoftExt b, unsigned& flags) {
  if (IsUnsupported(a) || IsUnsupported(b) || IsNaN(a) || IsNaN(b)) {
    flags |= kInvalid;
    return false;
  }
  return Order(a, b) <= 0;
}

TSoftExt RoundToIntegral(TSoftExt a, unsigned& flags) {
  if (IsUnsupported(a)) return Invalid(flags);
  if (IsNaN(a)) {
    if (IsSignalingNaN(a)) flags |= kInvalid;
    return Quiet(a);
  }
  if (IsInfinity(a)) return a;
  const TParts p = Unpack(a);
  if (p.Exponent - kBias >= 63) return a;
  const TIntegral r = RoundIntegral(p);
  if (r.Inexact) flags |= kInexact;
  if (r.Carry) return Pack(p.Negative, static_cast<std::uint16_t>(kBias + 64), kIntegerBit);
  return detail::FromMagnitude(p.Negative, r.Magnitude);
}

std::int64_t RoundToInt64(TSoftExt a, unsigned& flags) {
  constexpr std::int64_t kIndefinite = INT64_MIN;
  if (IsUnsupported(a) || IsNaN(a) || IsInfinity(a)) {
    flags |= kInvalid;
    return kIndefinite;
  }
  const TParts p = Unpack(a);
  if (p.Exponent - kBias >= 64) {
    flags |= kInvalid;
    return kIndefinite;
  }
  const TIntegral r = RoundIntegral(p);
  const std::uint64_t limit = p.Negative ? kIntegerBit : kIntegerBit - 1;
  if (r.Carry || r.Magnitude > limit) {
    flags |= kInvalid;
    return kIndefinite;
  }
  if (r.Inexact) flags |= kInexact;
  return p.Negative ? static_cast<std::int64_t>(~r.Magnitude + 1)
                    : static_cast<std::int64_t>(r.Magnitude);
}

std::int64_t TruncateToInt64(TSoftExt a, unsigned& flags) {
  constexpr std::int64_t kIndefinite = INT64_MIN;
  if (IsUnsupported(a) || IsNaN(a) || IsInfinity(a)) {
    flags |= kInvalid;
    return kIndefinite;
  }
  const TParts p = Unpack(a);
  if (p.Significand == 0) return 0;
  const std::int32_t e = p.Exponent - kBias;  // |a| = 1.xxx * 2^e
  if (e < 0) {
    flags |= kInexact;
    return 0;
  }
  if (e >= 63) {
    // Only -2^63 is in the range.
    if (p.Negative && e == 63 && p.Significand == kIntegerBit) return kIndefinite;
    flags |= kInvalid;
    return kIndefinite;
  }
  const std::uint64_t magnitude = p.Significand >> (63 - e);
  if ((p.Significand << 1 << e) != 0) flags |= kInexact;
  return p.Negative ? static_cast<std::int64_t>(~magnitude + 1) : static_cast<std::int64_t>(magnitude);
}

float detail::ToFloatSlow(TSoftExt a, unsigned& flags) {
  return std::bit_cast<float>(static_cast<std::uint32_t>(ToFormat(a, detail::kFloat, flags)));
}

double detail::ToDoubleSlow(TSoftExt a, unsigned& flags) {
  return std::bit_cast<double>(ToFormat(a, detail::kDouble, flags));
}

}  // namespace goniogrid::x87
