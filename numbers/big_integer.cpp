/*
 * Arithmetic on TBig values: 32-bit words, least significant first, with no zero word on top, so
 * zero is the empty vector. Every routine leaves that form intact, which Compare and BitLength
 * depend on; Decimal prints by repeated division by 10^9.
 */
#include "numbers/big_integer.h"

#include <algorithm>
#include <cstddef>

namespace goniogrid::big {
namespace {

void Trim(TBig& a) {
  while (!a.empty() && a.back() == 0) a.pop_back();
}

}  // namespace

// With m and add below 2^32, w * m + carry stays under 2^64, so carry fits a word; a zero m can
// leave zero words, hence Trim.
void MulAdd(TBig& a, std::uint32_t m, std::uint32_t add) {
  std::uint64_t carry = add;
  for (std::uint32_t& w : a) {
    const std::uint64_t t = std::uint64_t{w} * m + carry;
    w = static_cast<std::uint32_t>(t);
    carry = t >> 32;
  }
  if (carry != 0) a.push_back(static_cast<std::uint32_t>(carry));
  Trim(a);
}

int BitLength(const TBig& a) {
  if (a.empty()) return 0;
  int top = 0;
  // E.g. words {5, 1} hold 2^32 + 5: the top word has 1 bit, giving 33.
  for (std::uint32_t w = a.back(); w != 0; w >>= 1) ++top;
  return static_cast<int>(32 * (a.size() - 1)) + top;
}

void ShiftLeft(TBig& a, int bits) {
  if (a.empty() || bits == 0) return;
  const auto words = static_cast<std::size_t>(bits / 32);
  const int rest = bits % 32;
  // Whole words enter as zeros at the low end; then each word passes its top rest bits upward.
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
  // Word count alone decides when it differs, since neither has a zero top word.
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (std::size_t i = a.size(); i-- > 0;) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

void Subtract(TBig& a, const TBig& b) {
  std::uint32_t borrow = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const std::uint64_t sub = std::uint64_t{i < b.size() ? b[i] : 0u} + borrow;
    borrow = std::uint64_t{a[i]} < sub ? 1 : 0;
    a[i] = static_cast<std::uint32_t>(std::uint64_t{a[i]} - sub);
  }
  Trim(a);
}

bool Bit(const TBig& a, int index) {
  const auto word = static_cast<std::size_t>(index / 32);
  return word < a.size() && ((a[word] >> (index % 32)) & 1u) != 0;
}

bool AnyBitBelow(const TBig& a, int index) {
  const auto words = static_cast<std::size_t>(index / 32);
  for (std::size_t i = 0; i < std::min(words, a.size()); ++i) {
    if (a[i] != 0) return true;
  }
  const int rest = index % 32;
  // E.g. index 35 checks all of word 0, then bits 0 to 2 of word 1.
  return rest != 0 && words < a.size() && (a[words] & ((1u << rest) - 1)) != 0;
}

TBig ShiftRight(const TBig& a, int bits) {
  const auto words = static_cast<std::size_t>(bits / 32);
  if (words >= a.size()) return {};
  const int rest = bits % 32;
  TBig r(a.begin() + static_cast<std::ptrdiff_t>(words), a.end());
  if (rest != 0) {
    for (std::size_t i = 0; i < r.size(); ++i) {
      const std::uint32_t high = i + 1 < r.size() ? r[i + 1] : 0u;
      r[i] = (r[i] >> rest) | (high << (32 - rest));
    }
  }
  Trim(r);
  return r;
}

void Increment(TBig& a) {
  for (std::uint32_t& w : a) {
    // Only an all-ones number wraps every word and gains one; zero, being empty, becomes {1}.
    if (++w != 0) return;
  }
  a.push_back(1);
}

std::string Decimal(TBig a) {
  if (a.empty()) return "0";
  std::string digits;
  while (!a.empty()) {
    // Divide by 10^9, keeping the remainder's nine digits.
    std::uint64_t remainder = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
      const std::uint64_t t = (remainder << 32) | a[i];
      a[i] = static_cast<std::uint32_t>(t / 1'000'000'000u);
      remainder = t % 1'000'000'000u;
    }
    Trim(a);
    // Passes before the last write all nine digits, zeros included; the last stops at its leading
    // digit.
    for (int k = 0; k < 9; ++k) {
      digits += static_cast<char>('0' + remainder % 10);
      remainder /= 10;
      if (a.empty() && remainder == 0) break;
    }
  }
  std::reverse(digits.begin(), digits.end());
  return digits;
}

}  // namespace goniogrid::big
