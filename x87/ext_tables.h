// The constants of the extended math functions (ext_tables.cpp, generated
// by bench/x87/ext_math_tables.cpp with MPFR): each constant c as
// floor(c * 2^(64 * kConstWords - 4)), the most significant word first, so
// that its first N words are the fixed point of ext_fixed.h with N words.
#pragma once

#include <cstdint>

namespace goniogrid::x87::emath {

inline constexpr int kConstWords = 10;
// The bits of 2/pi reach past the point by the largest exponent of the
// format and the widest window of the reduction (ext_reduce.cpp).
inline constexpr int kTwoOverPiWords = 270;

extern const std::uint64_t kHalfPi[kConstWords];
extern const std::uint64_t kAtanOfSixtyFourths[65][kConstWords];
extern const std::uint64_t kTwoOverPi[kTwoOverPiWords];

}  // namespace goniogrid::x87::emath
