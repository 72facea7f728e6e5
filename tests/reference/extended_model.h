// An exact model of the 80-bit extended type and of the two number
// conversions, step by step, on big integers: every operation is computed
// exactly and then rounded to a 64-bit significand (to nearest, ties to even,
// with gradual underflow) as the x87 does. Shares no code with the program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "big_int.h"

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

TExt FromLongDouble(long double v);
long double ToLongDouble(const TExt& v);
bool SameValue(const TExt& a, const TExt& b);  // bit for bit, sign of zero included

// The extended value nearest to (q + f) * 2^exponent, where 0 <= f < 1 and
// f > 0 exactly when `sticky`; a sticky q must carry at least one bit more
// than the result keeps. Positive; infinite past the range.
TExt Round(const TBigInt& q, int exponent, bool sticky);
// The extended value nearest to n * 10^power10 * 2^power2.
TExt RoundDecimal(const TBigInt& n, int power10, int power2);

// One rounded x87 multiplication and division of positive finite values
// (the divisor not zero).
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
