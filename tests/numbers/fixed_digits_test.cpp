// FixedDigits: the exact binary value rounded to so many decimals, checked
// by hand on ties and edges everywhere, and against printf's "%.*Lf" where
// long double is the x87 type.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "numbers/fixed_digits.h"

namespace goniogrid {
namespace {

using x87::TSoftExt;

TSoftExt Bits(std::uint16_t sign_exponent, std::uint64_t significand) {
  return TSoftExt{significand, sign_exponent};
}

TEST(FixedDigits, RoundsTheExactValueOnceWithTiesToEven) {
  struct TCase {
    TSoftExt value;
    int decimals;
    const char* expected;
  };
  const TSoftExt one_eighth = Bits(0x3FFC, 0x8000000000000000);      // 0.125
  const TSoftExt three_eighths = Bits(0x3FFD, 0xC000000000000000);   // 0.375
  const TSoftExt two_and_half = Bits(0x4000, 0xA000000000000000);    // 2.5
  const TSoftExt minus_three_half = Bits(0xC000, 0xE000000000000000);  // -3.5
  const TSoftExt one_tenth = Bits(0x3FFB, 0xCCCCCCCCCCCCCCCD);       // 0.1 + 2^-67 * 0.6
  const TCase cases[] = {
      {one_eighth, 2, "0.12"},  // a tie: to the even 12
      {three_eighths, 2, "0.38"},
      {two_and_half, 0, "2"},
      {minus_three_half, 0, "-4"},
      {one_tenth, 1, "0.1"},
      // The extended 0.1 is 0.1000000000000000000013552527156068805425...
      {one_tenth, 25, "0.1000000000000000000013553"},
      {Bits(0, 0), 3, "0.000"},
      {Bits(0x8000, 0), 3, "-0.000"},
      {Bits(0, 1), 2, "0.00"},  // the smallest subnormal
      {Bits(0x403E, 0xFFFFFFFFFFFFFFFF), 1, "18446744073709551615.0"},
      {Bits(0x7FFF, 0x8000000000000000), 3, "inf"},
      {Bits(0xFFFF, 0x8000000000000000), 3, "-inf"},
      {Bits(0x7FFF, 0xC000000000000000), 3, "nan"},
      // 999.9995 is not exact: the extended value lies below the tie.
      {Bits(0x4008, 0xF9FFF7CED916872B), 3, "999.999"},
  };
  for (const TCase& c : cases) EXPECT_EQ(FixedDigits(c.value, c.decimals), c.expected) << c.expected;
}

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
long double ToNative(TSoftExt bits) {
  long double v = 0;
  std::memcpy(&v, &bits.Significand, 8);
  std::memcpy(reinterpret_cast<char*>(&v) + 8, &bits.SignExponent, 2);
  return v;
}

// Random values of every magnitude from 2^-80 to 2^80 and decimals from 0 to
// 30, against the C library's printf.
TEST(FixedDigits, GivesPrintfsDigitsOnRandomValues) {
  std::mt19937_64 rng(0xF1EDu);
  char buffer[256];
  for (int n = 0; n < 100000; ++n) {
    const auto exponent = static_cast<std::uint16_t>(x87::kBias - 80 + static_cast<int>(rng() % 161));
    const std::uint16_t sign = (rng() & 1) != 0 ? 0x8000 : 0;
    std::uint64_t significand = rng() | 0x8000000000000000u;
    // Now and then a value with few bits, which makes exact ties.
    if (rng() % 4 == 0) significand &= ~((std::uint64_t{1} << (rng() % 63)) - 1);
    const TSoftExt bits = Bits(static_cast<std::uint16_t>(sign | exponent), significand);
    const int decimals = static_cast<int>(rng() % 31);
    std::snprintf(buffer, sizeof buffer, "%.*Lf", decimals, ToNative(bits));
    ASSERT_EQ(FixedDigits(bits, decimals), buffer) << std::hex << bits.SignExponent << ":" << bits.Significand;
  }
}
#endif

}  // namespace
}  // namespace goniogrid
