#include "x87/ext_fixed.h"

#include <bit>
#include <cstdint>

namespace goniogrid::x87::emath {

TSoftExt RoundWords(const std::uint64_t* words, int count, std::int64_t exponent, bool negative) {
  int top = -1;
  for (int i = count - 1; i >= 0 && top < 0; --i)
    if (words[i] != 0) top = 64 * i + 63 - std::countl_zero(words[i]);
  if (top < 0) return Pack(negative, 0, 0);
  // The leading bit weighs 2^(top + exponent); keep 64 bits from it, fewer
  // below the normal range (the subnormal quantum is 2^(1 - kBias - 63)).
  const std::int64_t biased = top + exponent + kBias;
  std::int64_t low = top - 63;
  if (biased <= 0) low += 1 - biased;
  std::uint64_t kept = BitsFrom(words, count, low);
  const bool round = BitAt(words, count, low - 1);
  const bool sticky = AnyBelow(words, count, low - 1);
  std::int64_t e = biased;
  if (round && (sticky || (kept & 1u) != 0)) {
    if (kept == ~std::uint64_t{0}) {  // carries out of 64 bits
      kept = std::uint64_t{1} << 63;
      ++e;
    } else {
      ++kept;
    }
  }
  if (biased <= 0) {
    // A subnormal; a carry into bit 63 makes the smallest normal.
    return Pack(negative, (kept >> 63) != 0 ? 1 : 0, kept);
  }
  if (e > 0x7FFE) return Pack(negative, kMaxExponent, std::uint64_t{1} << 63);
  return Pack(negative, static_cast<std::uint16_t>(e), kept);
}

}  // namespace goniogrid::x87::emath
