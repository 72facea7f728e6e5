// The cotangent of the sweep's angles without long double: the single that
// CotExtended gives on the x87, and the same faults, on every float of
// [-kQuickCotMax, kQuickCotMax], on any processor.
//
// QuickCot decides almost every argument in double. The arguments it leaves
// are of two kinds:
//  - those whose quotient lies too close to a halfway point between two
//    singles: a table (compute/cot_table.inc, written on the x87 by
//    bench/compute/gen_cot_table) holds the x87's single for each, and for
//    every argument another libm's tan could leave undecided;
//  - zero and the tiny ones, |a| <= 2^-127, whose cotangent is not a normal
//    single below 2^127: the x87's tan gives the argument itself, so the
//    cotangent is 1/a rounded to single (rules below).
// bench/compute/cot_exhaustive --settled checks it against CotExtended on
// every argument of the range.
#pragma once

#include <bit>
#include <cstdint>
#include <optional>
#include <span>

#include "compute/quick_cot.h"

namespace goniogrid::ext {

// The tiny arguments by their magnitude's bit pattern.
// 0: 1/0, a division by zero fault.
// 1 .. kCotOverflowMaxBits (up to 2^-128): 1/a >= 2^128 (1 - 2^-25), past the
//   largest float even after rounding: an overflow fault. The next float,
//   2^-128 (1 + 2^-21), has 1/a = 2^128 (1 - 2^-21 + ...), which rounds to
//   a float.
// kCotOverflowMaxBits + 1 .. kCotTinyMaxBits (up to 2^-127): 1/a rounded to
//   single, from 2^128 (1 - 2^-21) down to 2^127. 1/a = 2^149/n for the
//   integer significand n of a lies at least 2^-46 (relative) from any
//   halfway point, so the x87's rounding to 64 bits and then 24 gives the
//   one rounding of the exact reciprocal, as does the double's.
inline constexpr std::uint32_t kCotOverflowMaxBits = 0x00200000;  // 2^-128
inline constexpr std::uint32_t kCotTinyMaxBits = 0x00400000;      // 2^-127

namespace detail {

// One entry of the table: a positive argument and its cotangent as float bit
// patterns.
struct TCotEntry {
  std::uint32_t arg;
  std::uint32_t cot;
};

// The table, sorted by the argument.
std::span<const TCotEntry> CotTable();

// What QuickCot leaves: the table, the tiny rules, the range.
std::optional<float> CotLeftByQuick(float a);

}  // namespace detail

// 1 / tan(a) rounded to single as CotExtended(a) gives it on the x87, for
// |a| <= kQuickCotMax; throws EZeroDivide for a = ±0 and EOverflow for
// 0 < |a| <= 2^-128, as CotExtended does. std::nullopt for |a| > kQuickCotMax
// and NaN, which it does not cover, and for an argument of the range that
// QuickCot leaves and the table lacks (none with a libm whose tan keeps to
// QuickCot's error bound; this machine's does).
inline std::optional<float> CotSettled(float a) {
  float cot;
  if (QuickCot(a, cot)) [[likely]]
    return cot;
  return detail::CotLeftByQuick(a);
}

}  // namespace goniogrid::ext
