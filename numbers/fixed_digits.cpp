/*
 * Prints an extended value in fixed notation by exact integer arithmetic: the significand times
 * 10^decimals is shifted by the binary exponent, rounding half to even once, then split into
 * integer and fraction digits.
 */
#include "numbers/fixed_digits.h"

#include <cstddef>
#include <cstdint>

#include "numbers/big_integer.h"

namespace goniogrid {

std::string FixedDigits(x87::TSoftExt value, int decimals) {
  const bool negative = x87::SignOf(value);
  std::string text = negative ? "-" : "";
  const int biased = x87::ExponentOf(value);
  if (biased == x87::kMaxExponent) {
    return text + ((value.Significand << 1) == 0 ? "inf" : "nan");
  }
  if (decimals < 0) decimals = 0;

  // |value| = significand * 2^shift exactly; a subnormal has the exponent
  // of the smallest normal.
  const int shift = (biased == 0 ? 1 : biased) - x87::kBias - 63;
  big::TBig n{static_cast<std::uint32_t>(value.Significand),
              static_cast<std::uint32_t>(value.Significand >> 32)};
  while (!n.empty() && n.back() == 0) n.pop_back();
  // Scaled by 10^decimals, then by 2^shift with one rounding.
  for (int i = 0; i < decimals; ++i) big::MulAdd(n, 10, 0);
  if (shift >= 0) {
    big::ShiftLeft(n, shift);
  } else {
    const int drop = -shift;
    // half is the highest dropped bit and below any lower one; e.g. dropping 2 bits of 0b1110
    // gives half 1 and below 0, and the odd 0b11 rounds to 0b100.
    const bool half = big::Bit(n, drop - 1);
    const bool below = big::AnyBitBelow(n, drop - 1);
    n = big::ShiftRight(n, drop);
    if (half && (below || big::Bit(n, 0))) big::Increment(n);
  }

  std::string digits = big::Decimal(n);
  if (decimals == 0) return text + digits;
  const auto places = static_cast<std::size_t>(decimals);
  // Pads so at least one integer digit stays: digits "5" with 2 decimals become "005", shown as
  // 0.05.
  if (digits.size() <= places) digits = std::string(places + 1 - digits.size(), '0') + digits;
  const std::size_t point = digits.size() - places;
  return text + digits.substr(0, point) + "." + digits.substr(point);
}

}  // namespace goniogrid
