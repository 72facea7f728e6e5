// The 80-bit extended type of the x87 in software: sign, 15-bit exponent
// (bias 16383), 64-bit significand with its integer bit explicit; every
// operation rounds to nearest, ties to even, at 64 bits, as the x87 does with
// its precision control at 64 bits, with its overflow to infinity, its
// gradual underflow into the extended subnormals, and its NaNs. Plain
// integer arithmetic: the same bits on every processor and compiler.
//
// The faults an operation meets are reported in `flags` (ORed in, never
// cleared), as the x87 would raise them in its status word; the value is
// then what the x87 gives with every fault masked (an infinity, the default
// NaN, the integer indefinite).
#pragma once

#include <bit>
#include <cstdint>

// Inlined wherever they are used, whatever the optimiser's estimate of their
// size: the common cases of the operations (x87/soft_fast.h) are small once
// their operands are known to be normal, and a call costs as much as they do.
#if defined(__GNUC__) || defined(__clang__)
#define GONIOGRID_X87_INLINE [[gnu::always_inline]] inline
#else
#define GONIOGRID_X87_INLINE inline
#endif

namespace goniogrid::x87 {

// The bits of an extended value exactly as the x87 stores them in memory
// (the low ten bytes of a long double on x86).
struct TSoftExt {
  std::uint64_t Significand = 0;   // bit 63 is the explicit integer bit
  std::uint16_t SignExponent = 0;  // bit 15 the sign, bits 0-14 the biased exponent

  friend bool operator==(const TSoftExt&, const TSoftExt&) = default;
};

// The faults, as the x87's status word names them.
enum TFlag : unsigned {
  kInvalid = 1,
  kDenormalOperand = 2,  // not reported here
  kDivideByZero = 4,
  kOverflow = 8,
  kUnderflow = 16,
  kInexact = 32,
};

inline constexpr int kBias = 16383;
inline constexpr std::uint16_t kMaxExponent = 0x7FFF;

constexpr TSoftExt Pack(bool negative, std::uint16_t biased_exponent, std::uint64_t significand) {
  return {significand,
          static_cast<std::uint16_t>((negative ? 0x8000u : 0u) | (biased_exponent & 0x7FFFu))};
}
constexpr bool SignOf(TSoftExt a) {
  return (a.SignExponent & 0x8000u) != 0;
}
constexpr std::uint16_t ExponentOf(TSoftExt a) {
  return static_cast<std::uint16_t>(a.SignExponent & 0x7FFFu);
}

// The default NaN of an invalid operation ("real indefinite"): negative,
// quiet, no payload.
inline constexpr TSoftExt kDefaultNaN = Pack(true, kMaxExponent, 0xC000000000000000u);

// Classes of an encoding. An unnormal (integer bit clear under a non-zero,
// non-maximal exponent), a pseudo-infinity and a pseudo-NaN (integer bit
// clear under the maximal exponent) are invalid operands for the x87 today.
bool IsNaN(TSoftExt a);
bool IsSignalingNaN(TSoftExt a);
bool IsInfinity(TSoftExt a);
bool IsZero(TSoftExt a);
bool IsUnsupported(TSoftExt a);

// + - * / (x87/soft_fast.h, inline) and the square root, each rounded
// once.
inline TSoftExt Add(TSoftExt a, TSoftExt b, unsigned& flags);
inline TSoftExt Sub(TSoftExt a, TSoftExt b, unsigned& flags);
inline TSoftExt Mul(TSoftExt a, TSoftExt b, unsigned& flags);
inline TSoftExt Div(TSoftExt a, TSoftExt b, unsigned& flags);
TSoftExt Sqrt(TSoftExt a, unsigned& flags);

// The sign cleared or flipped: no fault, any encoding kept as it is.
constexpr TSoftExt Abs(TSoftExt a) {
  return {a.Significand, static_cast<std::uint16_t>(a.SignExponent & 0x7FFFu)};
}
constexpr TSoftExt Neg(TSoftExt a) {
  return {a.Significand, static_cast<std::uint16_t>(a.SignExponent ^ 0x8000u)};
}

// Comparisons as C++ compares long doubles: false when either is a NaN.
// Less and LessEqual are signalling (any NaN is an invalid operation), Equal
// is quiet (only a signalling NaN is). +0 equals -0.
inline bool Equal(TSoftExt a, TSoftExt b, unsigned& flags);
inline bool Less(TSoftExt a, TSoftExt b, unsigned& flags);
inline bool LessEqual(TSoftExt a, TSoftExt b, unsigned& flags);

// The nearest integral value, ties to even, as an extended value (frndint).
TSoftExt RoundToIntegral(TSoftExt a, unsigned& flags);
// The nearest integer, ties to even; outside the signed 64-bit range or a
// NaN: invalid, and the integer indefinite INT64_MIN (fistp, llrintl).
std::int64_t RoundToInt64(TSoftExt a, unsigned& flags);
// Toward zero, as C++ converts a long double to an integer (fisttp); out of
// range or a NaN as above.
std::int64_t TruncateToInt64(TSoftExt a, unsigned& flags);

namespace detail {

// A binary format of `FractionBits` stored fraction bits and exponents
// `MinExponent` .. `MaxExponent` for its normal numbers.
struct TFormat {
  int FractionBits;
  int MinExponent;
  int MaxExponent;
};
inline constexpr TFormat kFloat{23, -126, 127};
inline constexpr TFormat kDouble{52, -1022, 1023};

constexpr TSoftExt FromMagnitude(bool negative, std::uint64_t magnitude) {
  if (magnitude == 0) return Pack(negative, 0, 0);
  const int shift = std::countl_zero(magnitude);
  return Pack(negative, static_cast<std::uint16_t>(kBias + 63 - shift), magnitude << shift);
}

// The bits of a value of the format (sign, biased exponent, fraction), exactly.
constexpr TSoftExt FromFormat(std::uint64_t bits, const TFormat& f, unsigned& flags) {
  constexpr std::uint64_t kIntegerBit = 0x8000000000000000u;
  constexpr std::uint64_t kQuietBit = 0x4000000000000000u;
  const int exponent_bits = f.MaxExponent == 127 ? 8 : 11;
  const bool negative = ((bits >> (f.FractionBits + exponent_bits)) & 1u) != 0;
  const int biased = static_cast<int>((bits >> f.FractionBits) & ((1u << exponent_bits) - 1));
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << f.FractionBits) - 1);
  if (biased == (1 << exponent_bits) - 1) {
    if (fraction == 0) return Pack(negative, kMaxExponent, kIntegerBit);
    const std::uint64_t significand = kIntegerBit | (fraction << (63 - f.FractionBits));
    if ((significand & kQuietBit) == 0) flags |= kInvalid;
    return Pack(negative, kMaxExponent, significand | kQuietBit);
  }
  if (biased == 0) {
    if (fraction == 0) return Pack(negative, 0, 0);
    const int shift = std::countl_zero(fraction);
    // fraction * 2^(min_exponent - fraction_bits)
    return Pack(negative,
                static_cast<std::uint16_t>(kBias + 63 - shift + f.MinExponent - f.FractionBits),
                fraction << shift);
  }
  const std::uint64_t significand = ((std::uint64_t{1} << f.FractionBits) | fraction)
                                    << (63 - f.FractionBits);
  return Pack(negative, static_cast<std::uint16_t>(biased - (f.MaxExponent) + kBias), significand);
}

}  // namespace detail

// Exact conversions in (a signalling NaN is quieted, and invalid). Constant
// expressions, so that constants can be written as numbers.
GONIOGRID_X87_INLINE constexpr TSoftExt FromFloat(float v, unsigned& flags) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(v);
  const std::uint32_t biased = (bits >> 23) & 0xFFu;
  if (biased - 1u < 0xFEu) [[likely]]  // a normal float
    return Pack((bits >> 31) != 0, static_cast<std::uint16_t>(biased - 127 + kBias),
                (std::uint64_t{bits & 0x7FFFFFu} | 0x800000u) << 40);
  return detail::FromFormat(bits, detail::kFloat, flags);
}
GONIOGRID_X87_INLINE constexpr TSoftExt FromDouble(double v, unsigned& flags) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
  const std::uint32_t biased = static_cast<std::uint32_t>(bits >> 52) & 0x7FFu;
  if (biased - 1u < 0x7FEu) [[likely]]  // a normal double
    return Pack((bits >> 63) != 0, static_cast<std::uint16_t>(biased - 1023 + kBias),
                ((bits & 0xFFFFFFFFFFFFFu) | 0x10000000000000u) << 11);
  return detail::FromFormat(bits, detail::kDouble, flags);
}
constexpr TSoftExt FromInt64(std::int64_t v) {
  const bool negative = v < 0;
  const std::uint64_t magnitude =
      negative ? ~static_cast<std::uint64_t>(v) + 1 : static_cast<std::uint64_t>(v);
  return detail::FromMagnitude(negative, magnitude);
}
constexpr TSoftExt FromUint64(std::uint64_t v) {
  return detail::FromMagnitude(false, v);
}

// Rounded conversions out: to nearest, ties to even, once, into the target's
// own range and subnormals.
inline float ToFloat(TSoftExt a, unsigned& flags);
inline double ToDouble(TSoftExt a, unsigned& flags);

namespace detail {

// Every case of + - * /, the comparisons and the conversions out, out of
// line; the inline ones of x87/soft_fast.h take the common cases and leave
// the rest to these.
TSoftExt AddSlow(TSoftExt a, TSoftExt b, unsigned& flags);
TSoftExt SubSlow(TSoftExt a, TSoftExt b, unsigned& flags);
TSoftExt MulSlow(TSoftExt a, TSoftExt b, unsigned& flags);
TSoftExt DivSlow(TSoftExt a, TSoftExt b, unsigned& flags);
bool EqualSlow(TSoftExt a, TSoftExt b, unsigned& flags);
bool LessSlow(TSoftExt a, TSoftExt b, unsigned& flags);
bool LessEqualSlow(TSoftExt a, TSoftExt b, unsigned& flags);
float ToFloatSlow(TSoftExt a, unsigned& flags);
double ToDoubleSlow(TSoftExt a, unsigned& flags);

}  // namespace detail

}  // namespace goniogrid::x87

#include "x87/soft_fast.h"  // IWYU pragma: export
