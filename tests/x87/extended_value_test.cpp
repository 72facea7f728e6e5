// x87::Extended, the software type as a value, against long double: its
// operators, comparisons, conversions and limits give the x87's bits.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "against_x87.h"
#include "operands.h"
#include "x87/extended.h"

namespace goniogrid::x87::proof {
namespace {

// Wraps the sample's raw sign-exponent and significand as an Extended, so the soft side and the
// native side start from the same ten bytes.
Extended Soft(TSoftExt a) {
  return Extended::FromBits(a);
}

// Both overloads print the bits as "SSSS:MMMMMMMMMMMMMMMM", so each ASSERT_EQ compares exact
// encodings, telling -0 from +0 and NaN payloads apart, and a failure shows the bits.
std::string HexOf(const Extended& e) {
  return Hex(e.Bits());
}
std::string HexOf(long double v) {
  return Hex(FromNative(v));
}

TEST(ExtendedValue, OperatorsGiveTheX87sBits) {
  // The fixed seed makes every run draw the same operands; the sample kind alternates between Mul
  // and Add, but every operator is checked on each pair.
  TOperands gen(0xE87u);
  for (int n = 0; n < 100000; ++n) {
    const TSample s = gen.Next(n % 2 ? TOp::Mul : TOp::Add);
    const Extended a = Soft(s.a), b = Soft(s.b);
    // Volatile operands keep the compiler from folding the native arithmetic, so x + y and the
    // rest run on the x87.
    volatile long double x = ToNative(s.a), y = ToNative(s.b);
    ASSERT_EQ(HexOf(a + b), HexOf(x + y)) << Hex(s.a) << " + " << Hex(s.b);
    ASSERT_EQ(HexOf(a - b), HexOf(x - y)) << Hex(s.a) << " - " << Hex(s.b);
    ASSERT_EQ(HexOf(a * b), HexOf(x * y)) << Hex(s.a) << " * " << Hex(s.b);
    ASSERT_EQ(HexOf(a / b), HexOf(x / y)) << Hex(s.a) << " / " << Hex(s.b);
    ASSERT_EQ(HexOf(-a), HexOf(-x));
    ASSERT_EQ(HexOf(fabs(a)), HexOf(std::fabs(x)));
    ASSERT_EQ(a == b, x == y);
    ASSERT_EQ(a != b, x != y);
    ASSERT_EQ(a < b, x < y);
    ASSERT_EQ(a <= b, x <= y);
    ASSERT_EQ(a > b, x > y);
    ASSERT_EQ(a >= b, x >= y);
    ASSERT_EQ(isnan(a), std::isnan(x)) << Hex(s.a);
    ASSERT_EQ(isinf(a), std::isinf(x)) << Hex(s.a);
    ASSERT_EQ(isfinite(a), std::isfinite(x)) << Hex(s.a);
    // A chain of compound assignments; each step's rounding feeds the next, so a difference at any
    // step shows in the final bits.
    Extended c = a;
    c += b;
    c *= b;
    c -= a;
    c /= b;
    long double z = x;
    z += y;
    z *= y;
    z -= x;
    z /= y;
    ASSERT_EQ(HexOf(c), HexOf(z));
  }
}

TEST(ExtendedValue, ConversionsGiveTheX87sBits) {
  // 1e-45f is the smallest float subnormal, 3.4028235e38f is the largest float, and -0.0f checks
  // that the sign of zero survives.
  const float floats[] = {0.1f, -3.5f, 1e-45f, 3.4028235e38f, -0.0f};
  for (const float f : floats) EXPECT_EQ(HexOf(Extended(f)), HexOf(static_cast<long double>(f)));
  const double doubles[] = {0.1, -1e-310, 1.7976931348623157e308, 6260000.5};
  for (const double d : doubles) EXPECT_EQ(HexOf(Extended(d)), HexOf(static_cast<long double>(d)));
  // 9007199254740993 is 2^53 + 1, not exact in a double but exact in the 64-bit significand.
  const long long integers[] = {0, -1, 9007199254740993, INT64_MIN, INT64_MAX};
  for (const long long i : integers) EXPECT_EQ(HexOf(Extended(i)), HexOf(static_cast<long double>(i)));
  // 2^64 - 1 fills all 64 significand bits, so the unsigned conversion must be exact.
  EXPECT_EQ(HexOf(Extended(18446744073709551615ull)), HexOf(18446744073709551615.0L));
  TOperands gen(0xC0u);
  for (int n = 0; n < 100000; ++n) {
    const TSample s = gen.Next(TOp::ToFloat);
    volatile long double x = ToNative(s.a);
    const Extended a = Soft(s.a);
    ASSERT_EQ(std::bit_cast<std::uint32_t>(static_cast<float>(a)),
              std::bit_cast<std::uint32_t>(static_cast<float>(x)))
        << Hex(s.a);
    ASSERT_EQ(std::bit_cast<std::uint64_t>(static_cast<double>(a)),
              std::bit_cast<std::uint64_t>(static_cast<double>(x)))
        << Hex(s.a);
    ASSERT_EQ(HexOf(rint(a)), HexOf(rintl(x))) << Hex(s.a);
    ASSERT_EQ(llrint(a), llrintl(x)) << Hex(s.a);
    // fabs keeps the square root on non-negative operands.
    ASSERT_EQ(HexOf(sqrt(fabs(a))), HexOf(sqrtl(std::fabs(x)))) << Hex(s.a);
    // Toward zero, where C++ defines it.
    if (std::fabs(x) < 0x1p63L) {
      ASSERT_EQ(static_cast<long long>(a), static_cast<long long>(x)) << Hex(s.a);
      ASSERT_EQ(static_cast<long>(a), static_cast<long>(x)) << Hex(s.a);
      // int is checked only below 2^31, where its cast is defined.
      if (std::fabs(x) < 0x1p31L) {
        ASSERT_EQ(static_cast<int>(a), static_cast<int>(x)) << Hex(s.a);
      }
    }
  }
}

TEST(ExtendedValue, ConversionToIntegerCutsTowardZero) {
  struct TCase {
    long double value;
    long long expected;
  };
  const TCase cases[] = {
      {0.999999999999999999946L, 0}, {-0.999999999999999999946L, 0}, {2.5L, 2},  {-2.5L, -2},
      {-0x1p63L, INT64_MIN},         {0x1p63L - 1, INT64_MAX},        {1e-4940L, 0},
      // Past the range: the 64-bit indefinite, as fisttp stores it.
      {0x1p63L, INT64_MIN},          {-0x1p64L, INT64_MIN},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(static_cast<long long>(Extended::FromBits(FromNative(c.value))), c.expected) << HexOf(c.value);
  }
  // A NaN gives the same INT64_MIN as the out-of-range cases above.
  EXPECT_EQ(static_cast<long long>(std::numeric_limits<Extended>::quiet_NaN()), INT64_MIN);
}

TEST(ExtendedValue, LimitsAreLongDoublesOnTheX87) {
  using S = std::numeric_limits<Extended>;
  using L = std::numeric_limits<long double>;
  // Limits are compared by bits, so a limit that is equal in value but encoded differently would
  // still fail.
  EXPECT_EQ(HexOf(S::max()), HexOf(L::max()));
  EXPECT_EQ(HexOf(S::lowest()), HexOf(L::lowest()));
  EXPECT_EQ(HexOf(S::min()), HexOf(L::min()));
  EXPECT_EQ(HexOf(S::denorm_min()), HexOf(L::denorm_min()));
  EXPECT_EQ(HexOf(S::epsilon()), HexOf(L::epsilon()));
  EXPECT_EQ(HexOf(S::infinity()), HexOf(L::infinity()));
  EXPECT_EQ(HexOf(S::quiet_NaN()), HexOf(L::quiet_NaN()));
  EXPECT_EQ(S::digits, L::digits);
  EXPECT_EQ(S::min_exponent, L::min_exponent);
  EXPECT_EQ(S::max_exponent, L::max_exponent);
  // A default-constructed Extended must have +0's bits.
  EXPECT_EQ(HexOf(Extended()), HexOf(0.0L));
}

}  // namespace
}  // namespace goniogrid::x87::proof
