#include "numbers/decimal_bits.h"

#include <cstdint>

#include "numbers/big_integer.h"

namespace goniogrid {
using big::TBig;

std::optional<x87::TSoftExt> DecimalBits(std::string_view text) {
  // N / 10^k, N the digits read as one integer, k the digits after the point.
  TBig n;
  int k = 0;
  bool any_digit = false;
  bool in_fraction = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      big::MulAdd(n, 10, static_cast<std::uint32_t>(c - '0'));
      any_digit = true;
      if (in_fraction) ++k;
    } else if (c == '.' && !in_fraction) {
      in_fraction = true;
    } else {
      return std::nullopt;
    }
  }
  if (!any_digit) return std::nullopt;
  if (n.empty()) return x87::TSoftExt{};  // +0
  TBig p{1};
  for (int i = 0; i < k; ++i) big::MulAdd(p, 10, 0);

  // Scale so that p <= n < 2p; then n / p = 1.xxx and the value is that
  // times 2^e.
  int e = big::BitLength(n) - big::BitLength(p);
  if (e >= 0) {
    big::ShiftLeft(p, e);
  } else {
    big::ShiftLeft(n, -e);
  }
  if (big::Compare(n, p) < 0) {
    big::ShiftLeft(n, 1);
    --e;
  }

  // 64 bits of the quotient, then the rounding bit; the remainder is sticky.
  std::uint64_t significand = 0;
  for (int i = 0; i < 64; ++i) {
    significand <<= 1;
    if (big::Compare(n, p) >= 0) {
      big::Subtract(n, p);
      significand |= 1;
    }
    big::ShiftLeft(n, 1);
  }
  const bool round_bit = big::Compare(n, p) >= 0;
  if (round_bit) big::Subtract(n, p);
  const bool sticky = !n.empty();
  if (round_bit && (sticky || (significand & 1) != 0)) {
    ++significand;
    if (significand == 0) {  // carried out: 2^64 is 1.0 * 2^(e + 1)
      significand = std::uint64_t{1} << 63;
      ++e;
    }
  }
  const int biased = e + x87::kBias;
  // Beyond the range either way: strtold's range error.
  if (biased >= x87::kMaxExponent || biased < 1) return std::nullopt;
  return x87::Pack(false, static_cast<std::uint16_t>(biased), significand);
}

}  // namespace goniogrid
