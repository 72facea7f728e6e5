#include "x87/ext_fixed.h"

#include <bit>
#include <cstdint>

namespace goniogrid::x87::ext {
namespace {

bool BitAt(const std::uint64_t* words, int count, std::int64_t i) {
  if (i < 0 || i >= 64 * static_cast<std::int64_t>(count)) return false;
  return ((words[i / 64] >> (i % 64)) & 1u) != 0;
}

std::uint64_t WordAt(const std::uint64_t* words, int count, std::int64_t w) {
  return w >= 0 && w < count ? words[w] : 0;
}

// Bits i .. i + 63 (those outside the array are zero).
std::uint64_t BitsFrom(const std::uint64_t* words, int count, std::int64_t i) {
  if (i < 0) return i <= -64 ? 0 : WordAt(words, count, 0) << -i;
  const std::int64_t w = i / 64;
  const int b = static_cast<int>(i % 64);
  const std::uint64_t low = WordAt(words, count, w) >> b;
  return b == 0 ? low : low | (WordAt(words, count, w + 1) << (64 - b));
}

// Whether any bit below position i is set.
bool AnyBelow(const std::uint64_t* words, int count, std::int64_t i) {
  if (i <= 0) return false;
  const std::int64_t whole = i / 64 < count ? i / 64 : count;
  for (std::int64_t w = 0; w < whole; ++w)
    if (words[w] != 0) return true;
  if (whole < count && i % 64 != 0)
    return (words[whole] & ((std::uint64_t{1} << (i % 64)) - 1)) != 0;
  return false;
}

}  // namespace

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
    ++kept;
    if (kept == 0) {  // carried out of 64 bits
      kept = std::uint64_t{1} << 63;
      ++e;
    }
  }
  if (biased <= 0) {
    // A subnormal; a carry into bit 63 makes the smallest normal.
    return Pack(negative, (kept >> 63) != 0 ? 1 : 0, kept);
  }
  if (e > 0x7FFE) return Pack(negative, kMaxExponent, std::uint64_t{1} << 63);
  return Pack(negative, static_cast<std::uint16_t>(e), kept);
}

}  // namespace goniogrid::x87::ext
