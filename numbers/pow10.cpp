/*
 * Splits |p| into three table indexes and applies at most three rounded multiplications or
 * divisions.
 */
#include "numbers/pow10.h"

#include <limits>

namespace goniogrid {

namespace {
#include "numbers/pow10_table.inc"
}  // namespace

ext::Ext ScaleByPow10(ext::Ext v, int p) {
  if (p == 0) return v;
  if (p >= 5120) return std::numeric_limits<ext::Ext>::infinity();
  if (p <= -5120) return 0;
  // E.g. p = 1234: k mod 32 = 18, mid 38 mod 16 = 6, big 2, so 10^18, 10^192, then 10^1024.
  const unsigned k = p > 0 ? unsigned(p) : unsigned(-p);
  const unsigned mid = (k / 32) % 16;
  const unsigned big = k / 512;
  // Each step is one x87 operation, rounded to the 64-bit significand.
  if (p > 0) {
    v = v * kPow10Small[k % 32];
    if (mid != 0) v = v * kPow10Mid[mid];
    if (big != 0) v = v * kPow10Big[big];
  } else {
    v = v / kPow10Small[k % 32];
    if (mid != 0) v = v / kPow10Mid[mid];
    if (big != 0) v = v / kPow10Big[big];
  }
  return v;
}

}  // namespace goniogrid
