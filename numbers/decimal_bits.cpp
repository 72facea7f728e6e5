#include "numbers/decimal_bits.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace goniogrid {
namespace {

// A non-negative integer in base 2^32, least significant word first, with
// no leading zero words.
using TBig = std::vector<std::uint32_t>;

void Trim(TBig& a) {
  while (!a.empty() && a.back() == 0) a.pop_back();
}

void MulAdd(TBig& a, std::uint32_t m, std::uint32_t add) {
  std::uint64_t carry = add;
  for (std::uint32_t& w : a) {
    const std::uint64_t t = std::uint64_t{w} * m + carry;
    w = static_cast<std::uint32_t>(t);
    carry = t >> 32;
  }
  if (carry != 0) a.push_back(static_cast<std::uint32_t>(carry));
}

int BitLength(const TBig& a) {
  if (a.empty()) return 0;
  int top = 0;
  for (std::uint32_t w = a.back(); w != 0; w >>= 1) ++top;
  return static_cast<int>(32 * (a.size() - 1)) + top;
}

void ShiftLeft(TBig& a, int bits) {
  if (a.empty() || bits == 0) return;
  const auto words = static_cast<std::size_t>(bits / 32);
  const int rest = bits % 32;
  a.insert(a.begin(), words, 0);
  if (rest != 0) {
    std::uint32_t carry = 0;
    for (std::size_t i = words; i < a.size(); ++i) {
      const std::uint32_t w = a[i];
      a[i] = (w << rest) | carry;
      carry = w >> (32 - rest);
    }
    if (carry != 0) a.push_back(carry);
  }
}

int Compare(const TBig& a, const TBig& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (std::size_t i = a.size(); i-- > 0;) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

// a -= b, for a >= b.
void Subtract(TBig& a, const TBig& b) {
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    std::int64_t t = std::int64_t{a[i]} - borrow - (i < b.size() ? std::int64_t{b[i]} : 0);
    borrow = t < 0 ? 1 : 0;
    if (t < 0) t += std::int64_t{1} << 32;
    a[i] = static_cast<std::uint32_t>(t);
  }
  Trim(a);
}

}  // namespace

std::optional<x87::TSoftExt> DecimalBits(std::string_view text) {
  // N / 10^k, N the digits read as one integer, k the digits after the point.
  TBig n;
  int k = 0;
  bool any_digit = false;
  bool in_fraction = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      MulAdd(n, 10, static_cast<std::uint32_t>(c - '0'));
      Trim(n);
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
  for (int i = 0; i < k; ++i) MulAdd(p, 10, 0);

  // Scale so that p <= n < 2p; then n / p = 1.xxx and the value is that
  // times 2^e.
  int e = BitLength(n) - BitLength(p);
  if (e >= 0) {
    ShiftLeft(p, e);
  } else {
    ShiftLeft(n, -e);
  }
  if (Compare(n, p) < 0) {
    ShiftLeft(n, 1);
    --e;
  }
  // Beyond the range either way: strtold's range error.
  if (e > x87::kBias || e < -x87::kBias) return std::nullopt;

  // 64 bits of the quotient, then the rounding bit; the remainder is sticky.
  std::uint64_t significand = 0;
  for (int i = 0; i < 64; ++i) {
    significand <<= 1;
    if (Compare(n, p) >= 0) {
      Subtract(n, p);
      significand |= 1;
    }
    ShiftLeft(n, 1);
  }
  const bool round_bit = Compare(n, p) >= 0;
  if (round_bit) Subtract(n, p);
  const bool sticky = !n.empty();
  if (round_bit && (sticky || (significand & 1) != 0)) {
    ++significand;
    if (significand == 0) {  // carried out: 2^64 is 1.0 * 2^(e + 1)
      significand = std::uint64_t{1} << 63;
      ++e;
    }
  }
  const int biased = e + x87::kBias;
  if (biased >= x87::kMaxExponent || biased < 1) return std::nullopt;
  return x87::Pack(false, static_cast<std::uint16_t>(biased), significand);
}

}  // namespace goniogrid
