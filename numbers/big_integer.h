// Non-negative integers of any size in base 2^32, for the exact conversions
// between decimal text and the extended type.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace goniogrid::big {

// Least significant word first, no leading zero words (zero is empty).
using TBig = std::vector<std::uint32_t>;

// a = a * m + add.
void MulAdd(TBig& a, std::uint32_t m, std::uint32_t add);
int BitLength(const TBig& a);
void ShiftLeft(TBig& a, int bits);
// -1, 0, 1 as a <, ==, > b.
int Compare(const TBig& a, const TBig& b);
// a -= b, for a >= b.
void Subtract(TBig& a, const TBig& b);
// Bit `index` (0 the lowest).
bool Bit(const TBig& a, int index);
// Whether any bit below `index` is set.
bool AnyBitBelow(const TBig& a, int index);
// a >> bits.
TBig ShiftRight(const TBig& a, int bits);
// a + 1.
void Increment(TBig& a);
// The decimal digits of a ("0" for zero).
std::string Decimal(TBig a);

}  // namespace goniogrid::big
