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

#include <cstdint>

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

// + - * / and the square root, each rounded once.
TSoftExt Add(TSoftExt a, TSoftExt b, unsigned& flags);
TSoftExt Sub(TSoftExt a, TSoftExt b, unsigned& flags);
TSoftExt Mul(TSoftExt a, TSoftExt b, unsigned& flags);
TSoftExt Div(TSoftExt a, TSoftExt b, unsigned& flags);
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
bool Equal(TSoftExt a, TSoftExt b, unsigned& flags);
bool Less(TSoftExt a, TSoftExt b, unsigned& flags);
bool LessEqual(TSoftExt a, TSoftExt b, unsigned& flags);

// The nearest integral value, ties to even, as an extended value (frndint).
TSoftExt RoundToIntegral(TSoftExt a, unsigned& flags);
// The nearest integer, ties to even; outside the signed 64-bit range or a
// NaN: invalid, and the integer indefinite INT64_MIN (fistp, llrintl).
std::int64_t RoundToInt64(TSoftExt a, unsigned& flags);

// Exact conversions in (a signalling NaN is quieted, and invalid).
TSoftExt FromFloat(float v, unsigned& flags);
TSoftExt FromDouble(double v, unsigned& flags);
TSoftExt FromInt64(std::int64_t v);
TSoftExt FromUint64(std::uint64_t v);

// Rounded conversions out: to nearest, ties to even, once, into the target's
// own range and subnormals.
float ToFloat(TSoftExt a, unsigned& flags);
double ToDouble(TSoftExt a, unsigned& flags);

}  // namespace goniogrid::x87
