// The tests' extended literals and long double conversions
// (tests/ext_support.h): bits derived by hand on every processor, and the
// compiler's own long double literals and strtold where long double is the
// x87's type.
#include "tests/ext_support.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>

namespace goniogrid {
namespace {

struct TBitsCase {
  const char* what;
  ext::Ext value;
  std::uint16_t sign_exponent;
  std::uint64_t significand;
};

TEST(ExtLiteral, RoundsOnceToNearestWithTiesToEven) {
  const TBitsCase cases[] = {
      {"0.1", 0.1_x, 0x3FFB, 0xCCCCCCCCCCCCCCCD},
      {"1", 1_x, 0x3FFF, 0x8000000000000000},
      {"0", 0.0_x, 0, 0},
      {"-0", -0.0_x, 0x8000, 0},
      {"1e1", 1e1_x, 0x4002, 0xA000000000000000},
      {"25E-2", 25E-2_x, 0x3FFD, 0x8000000000000000},
      {"1'000", 1'000_x, 0x4008, 0xFA00000000000000},
      // 2^64 + 1 and 2^64 + 3 lie halfway: to the even neighbour.
      {"18446744073709551617", 18446744073709551617.0_x, 0x403F, 0x8000000000000000},
      {"1844674407370955161.9e1", 1844674407370955161.9e1_x, 0x403F, 0x8000000000000002},
      {"0x1.fffffffffffffffep+63", 0x1.fffffffffffffffep+63_x, 0x403E, 0xFFFFFFFFFFFFFFFF},
      {"0xAp-1", 0xAp-1_x, 0x4001, 0xA000000000000000},
      {"0x.8p1", 0x.8p1_x, 0x3FFF, 0x8000000000000000},
      // 1 + 2^-64 halfway between 1 and 1 + 2^-63: down to even; a bit
      // further on decides up; 1 + 3 * 2^-64 halfway: up to even.
      {"0x1.0000000000000001p0", 0x1.0000000000000001p0_x, 0x3FFF, 0x8000000000000000},
      {"0x1.00000000000000010000000000000001p0", 0x1.00000000000000010000000000000001p0_x, 0x3FFF,
       0x8000000000000001},
      {"0x1.0000000000000003p0", 0x1.0000000000000003p0_x, 0x3FFF, 0x8000000000000002},
      // Rounding up carries into the next binade (2 - 2^-64, halfway, odd).
      {"0x1.ffffffffffffffffp0", 0x1.ffffffffffffffffp0_x, 0x4000, 0x8000000000000000},
      // Denormals, gradual underflow, and the carry into the normal range.
      {"0x1p-16445", 0x1p-16445_x, 0, 1},
      {"0x1.8p-16444", 0x1.8p-16444_x, 0, 3},
      {"0x1p-16446", 0x1p-16446_x, 0, 0},
      {"0x1.8p-16446", 0x1.8p-16446_x, 0, 1},
      {"0x1.fffffffffffffffcp-16383", 0x1.fffffffffffffffcp-16383_x, 0, 0x7FFFFFFFFFFFFFFF},
      {"0x1.fffffffffffffffep-16383", 0x1.fffffffffffffffep-16383_x, 1, 0x8000000000000000},
      {"0x1p-16382", 0x1p-16382_x, 1, 0x8000000000000000},
      {"0x1.fffffffffffffffep+16383", 0x1.fffffffffffffffep+16383_x, 0x7FFE, 0xFFFFFFFFFFFFFFFF},
  };
  for (const TBitsCase& c : cases) {
    const x87::TSoftExt bits = ext::BitsOf(c.value);
    EXPECT_EQ(bits.SignExponent, c.sign_exponent) << c.what;
    EXPECT_EQ(bits.Significand, c.significand) << c.what;
  }
}

TEST(ExtLiteral, TextAtRunTimeTakesASign) {
  EXPECT_EQ(ext::BitsOf(ExtFromText("-0x1p-16445")).SignExponent, 0x8000);
  EXPECT_EQ(ext::BitsOf(ExtFromText("-0x1p-16445")).Significand, 1u);
  EXPECT_EQ(ext::BitsOf(ExtFromText("+2.5e0")).SignExponent, 0x4000);
  EXPECT_EQ(ext::BitsOf(ExtFromText("+2.5e0")).Significand, 0xA000000000000000u);
}

TEST(ExtLiteral, RefusesWhatItCannotRoundOnce) {
  for (const char* text : {"0x1p16384", "0x1.ffffffffffffffffp16383", "1e4933", "1e-4940", "1.2.3",
                           "1e", "0x", "0x1q3", "12a"}) {
    EXPECT_ANY_THROW(ExtFromText(text)) << text;
  }
}

TEST(ExtLongDouble, RoundTripsEveryKindOfValue) {
  const ext::Ext values[] = {0.1_x,
                             -0.0_x,
                             0x1p-16445_x,
                             0x1.fffffffffffffffcp-16383_x,
                             std::numeric_limits<ext::Ext>::max(),
                             -std::numeric_limits<ext::Ext>::infinity(),
                             0x1.fffffffffffffffep+63_x};
  for (const ext::Ext v : values) {
    const x87::TSoftExt before = ext::BitsOf(v);
    const x87::TSoftExt after = ext::BitsOf(FromLongDouble(ToLongDouble(v)));
    EXPECT_EQ(after.SignExponent, before.SignExponent) << ExtHex(v);
    EXPECT_EQ(after.Significand, before.Significand) << ExtHex(v);
  }
  EXPECT_TRUE(std::isnan(ToLongDouble(std::numeric_limits<ext::Ext>::quiet_NaN())));
  EXPECT_EQ(ToLongDouble(0x1p-16445_x), std::ldexp(1.0L, -16445));
  EXPECT_EQ(ToLongDouble(-0.1_x), -std::ldexp(static_cast<long double>(0xCCCCCCCCCCCCCCCDu), -67));
}

#if LDBL_MANT_DIG > 64
// Where long double is wider, the way back rounds once.
TEST(ExtLongDouble, RoundsAWiderLongDoubleOnce) {
  const long double one = 1;
  EXPECT_EQ(ext::BitsOf(FromLongDouble(one + std::ldexp(one, -64))).Significand,
            0x8000000000000000u);
  EXPECT_EQ(
      ext::BitsOf(FromLongDouble(one + std::ldexp(one, -64) + std::ldexp(one, -100))).Significand,
      0x8000000000000001u);
  EXPECT_EQ(ext::BitsOf(FromLongDouble(one + 3 * std::ldexp(one, -64))).Significand,
            0x8000000000000002u);
  EXPECT_EQ(ext::BitsOf(FromLongDouble(std::ldexp(one, -16446))).Significand, 0u);
  EXPECT_EQ(ext::BitsOf(FromLongDouble(std::ldexp(3 * one, -16447))).Significand, 1u);
}
#endif

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
// The same bits as the compiler's long double literals (GCC and Clang round
// them once, correctly).
TEST(ExtLiteral, GivesTheX87CompilersBits) {
  struct TCase {
    const char* what;
    ext::Ext value;
    long double native;
  };
  const TCase cases[] = {
      {"0.1", 0.1_x, 0.1L},
      {"3.141592653589793238462643383279502884", 3.141592653589793238462643383279502884_x,
       3.141592653589793238462643383279502884L},
      {"57.295779513082320877", 57.295779513082320877_x, 57.295779513082320877L},
      {"1e-4000", 1e-4000_x, 1e-4000L},
      {"1e4000", 1e4000_x, 1e4000L},
      {"1.5e-30", 1.5e-30_x, 1.5e-30L},
      {"4550000.446917146444321", 4550000.446917146444321_x, 4550000.446917146444321L},
      {"0x1.8p-16444", 0x1.8p-16444_x, 0x1.8p-16444L},
      {"0x1.249ad2594c37cebp+332", 0x1.249ad2594c37cebp+332_x, 0x1.249ad2594c37cebp+332L},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(ExtHex(c.value), ExtHex(FromLongDouble(c.native))) << c.what;
    EXPECT_EQ(ToLongDouble(c.value), c.native) << c.what;
  }
}

// Random hex floats of 1 to 32 digits, the point anywhere, exponents over the
// whole range and into gradual underflow, against strtold.
TEST(ExtLiteral, ReadsHexFloatsAsStrtoldDoes) {
  std::mt19937_64 rng(0x4E7u);
  const char* const kDigits = "0123456789abcdef";
  for (int i = 0; i < 100000; ++i) {
    const int length = 1 + static_cast<int>(rng() % 32);
    std::string digits;
    for (int d = 0; d < length; ++d) digits += kDigits[rng() % 16];
    digits.insert(rng() % (digits.size() + 1), ".");
    if (digits == ".") digits = "0.";
    const int exponent = static_cast<int>(rng() % 32900) - 16500 - 4 * length;
    const std::string text = "0x" + digits + "p" + std::to_string(exponent);
    const long double native = std::strtold(text.c_str(), nullptr);
    if (std::isinf(native)) {
      EXPECT_ANY_THROW(ExtFromText(text)) << text;
      continue;
    }
    ASSERT_EQ(ExtHex(ExtFromText(text)), ExtHex(FromLongDouble(native))) << text;
  }
}
#endif

}  // namespace
}  // namespace goniogrid
