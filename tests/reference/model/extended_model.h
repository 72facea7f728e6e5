// An exact model of the 80-bit extended type and of the two number
// conversions, step by step, on GNU MPFR and GMP: every operation is computed
// by MPFR, correctly rounded to a 64-bit significand (to nearest, ties to
// even), then brought into the extended exponent range with gradual
// underflow, as the x87 does. Shares no arithmetic with the program.
#pragma once

#include <gmpxx.h>

#include <cstdint>
#include <optional>
#include <string>

namespace goniogrid::reference {

// Significand * 2^Exponent. A normal value has bit 63 of the significand
// set; a denormal has Exponent == kMinExponent and bit 63 clear.
struct TExt {
  bool Negative = false;
  bool Infinite = false;
  std::uint64_t Significand = 0;
  int Exponent = 0;
};

inline constexpr int kMinExponent = -16382 - 63;  // weight of the last bit of a denormal

// The value of the x87's bits: the sign and biased exponent, the 64-bit
// significand with its integer bit.
TExt FromBits(std::uint16_t sign_exponent, std::uint64_t significand);
TExt FromLongDouble(long double v);  // long double the x87's type
long double ToLongDouble(const TExt& v);
bool SameValue(const TExt& a, const TExt& b);  // bit for bit, sign of zero included

// The extended value nearest to n * 10^power10 (n >= 0), rounded once;
// infinite past the range.
TExt RoundDecimal(const mpz_class& n, int power10);

// One rounded x87 multiplication and division of finite values (the divisor
// not zero).
TExt Multiply(const TExt& a, const TExt& b);
TExt Divide(const TExt& a, const TExt& b);

// 10^n rounded to extended.
const TExt& Pow10Extended(int n);
// The three-step scaling of a positive value by 10^p.
TExt ScaleByPow10(const TExt& v, int p);

// A number text taken apart: every mantissa digit, how many of them follow
// the separator, the exponent's value with its sign.
struct TDecimalText {
  bool Negative = false;
  std::string Digits;
  int FractionDigits = 0;
  int Exponent = 0;
};

// The value the text to number conversion gives, or nothing when it
// overflows.
std::optional<TExt> TextToNumber(const TDecimalText& text);

// The number to text conversion with the decimal separator ".".
std::string NumberToText(const TExt& v);

}  // namespace goniogrid::reference
