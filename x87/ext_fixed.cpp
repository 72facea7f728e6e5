#include "x87/ext_fixed.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace goniogrid::x87::emath {

// A double's root of t (within a few units of the root), one integer
// Newton step, then exact by steps of one: the result does not depend on
// the double's rounding.
std::uint64_t Root128(u128::U128 t) {
  const double approximate = std::sqrt(std::ldexp(static_cast<double>(u128::Hi(t)), 64) +
                                       static_cast<double>(u128::Lo(t)));
  std::uint64_t r =
      approximate >= 0x1p64 ? ~std::uint64_t{0} : static_cast<std::uint64_t>(approximate);
  if (r < (std::uint64_t{1} << 62)) r = std::uint64_t{1} << 62;
  std::uint64_t unused = 0;
  const u128::U128 newton = u128::Shr(u128::Add(u128::Make(0, r), u128::DivRem(t, r, unused)), 1);
  r = u128::Hi(newton) != 0 ? ~std::uint64_t{0} : u128::Lo(newton);
  while (u128::Less(t, u128::Mul(r, r))) --r;
  while (r != ~std::uint64_t{0} && !u128::Less(t, u128::Mul(r + 1, r + 1))) ++r;
  return r;
}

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
