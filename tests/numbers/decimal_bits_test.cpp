// DecimalBits: plain decimals rounded once to the extended type, checked by
// hand on ties and range edges everywhere, and against the C library's
// strtold where long double is the x87 type.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "numbers/decimal_bits.h"

namespace goniogrid {
namespace {

using x87::TSoftExt;

TSoftExt Bits(std::uint16_t sign_exponent, std::uint64_t significand) {
  return TSoftExt{significand, sign_exponent};
}

TEST(DecimalBits, RoundsOnceToNearestWithTiesToEven) {
  struct TCase {
    const char* text;
    TSoftExt expected;
  };
  const TCase cases[] = {
      {"0", Bits(0, 0)},
      {"000.000", Bits(0, 0)},
      {"1", Bits(0x3FFF, 0x8000000000000000)},
      {"10.", Bits(0x4002, 0xA000000000000000)},
      {".5", Bits(0x3FFE, 0x8000000000000000)},
      {"0.1", Bits(0x3FFB, 0xCCCCCCCCCCCCCCCD)},  // 0.1 = 0xC.CCC... * 2^-7, rounded up
      {"0.3", Bits(0x3FFD, 0x999999999999999A)},
      // 2^64 + 1 lies halfway between 2^64 and 2^64 + 2: to the even one.
      {"18446744073709551617", Bits(0x403F, 0x8000000000000000)},
      // 2^64 + 3 lies halfway between 2^64 + 2 and 2^64 + 4: to 2^64 + 4.
      {"18446744073709551619", Bits(0x403F, 0x8000000000000002)},
      // A digit past the tie decides: up.
      {"18446744073709551617.000000000000000000000001", Bits(0x403F, 0x8000000000000001)},
      // 2^64 - 1 needs 64 bits: exact.
      {"18446744073709551615", Bits(0x403E, 0xFFFFFFFFFFFFFFFF)},
      // 2^64 - 0.5 rounds up to 2^64 (ties to even: ...FF is odd).
      {"18446744073709551615.5", Bits(0x403F, 0x8000000000000000)},
  };
  for (const TCase& c : cases) {
    const auto bits = DecimalBits(c.text);
    ASSERT_TRUE(bits.has_value()) << c.text;
    EXPECT_EQ(bits->SignExponent, c.expected.SignExponent) << c.text;
    EXPECT_EQ(bits->Significand, c.expected.Significand) << c.text;
  }
}

TEST(DecimalBits, RefusesWhatIsNotAPlainDecimalAndWhatIsOutOfRange) {
  const std::string not_decimals[] = {"", ".", "1.2.3", "1e5", "-1", "+1", " 1", "1 ", "0x10", "1,5"};
  for (const std::string& text : not_decimals) EXPECT_FALSE(DecimalBits(text).has_value()) << text;
  // 10^4932 is below the largest extended value (1.19 * 10^4932); 10^4933 is
  // past it.
  EXPECT_TRUE(DecimalBits("1" + std::string(4932, '0')).has_value());
  EXPECT_FALSE(DecimalBits("1" + std::string(4933, '0')).has_value());
  // 10^-4931 is above the smallest normal (3.36 * 10^-4932); 10^-4940 is
  // below it.
  EXPECT_TRUE(DecimalBits("0." + std::string(4930, '0') + "1").has_value());
  EXPECT_FALSE(DecimalBits("0." + std::string(4939, '0') + "1").has_value());
}

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
TSoftExt FromNative(long double v) {
  TSoftExt bits;
  std::memcpy(&bits.Significand, &v, 8);
  std::memcpy(&bits.SignExponent, reinterpret_cast<const char*>(&v) + 8, 2);
  return bits;
}

// Random decimals of 1 to 45 digits with the point anywhere, leading and
// trailing zeros, and now and then a long run of zeros, against strtold.
TEST(DecimalBits, GivesStrtoldsBitsOnRandomDecimals) {
  std::mt19937_64 rng(0xDEC1u);
  for (int n = 0; n < 200000; ++n) {
    std::string text;
    const int digits = 1 + static_cast<int>(rng() % 45);
    for (int i = 0; i < digits; ++i) {
      const std::uint64_t r = rng() % 16;
      text += static_cast<char>('0' + (r < 10 ? r : (r < 13 ? 0 : 9)));
    }
    if (rng() % 64 == 0) text.insert(rng() % text.size(), std::string(rng() % 400, '0'));
    if (rng() % 4 != 0) text.insert(rng() % (text.size() + 1), ".");
    const auto bits = DecimalBits(text);
    const long double expected = std::strtold(text.c_str(), nullptr);
    ASSERT_TRUE(bits.has_value()) << text;
    const TSoftExt want = FromNative(expected);
    ASSERT_EQ(bits->SignExponent, want.SignExponent) << text;
    ASSERT_EQ(bits->Significand, want.Significand) << text;
  }
}
#endif

}  // namespace
}  // namespace goniogrid
