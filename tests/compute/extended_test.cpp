#include "compute/extended.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "compute/faults.h"
#include "tests/ext_support.h"

namespace goniogrid {
namespace {

using ext::Ext;

TEST(RoundTest, TiesGoToEvenAndNegativeHalfGivesPlusZero) {
  struct Case {
    Ext in;
    float out;
  };
  const Case cases[] = {{2.5_x, 2}, {3.5_x, 4}, {-2.5_x, -2}, {0.49999999999_x, 0}, {-1.5_x, -2},
                        {1.62_x, 2}, {-0.283_x, 0}, {179.5_x, 180}, {-0.5_x, 0}};
  for (const Case& c : cases) {
    const float r = ext::Round(c.in);
    EXPECT_EQ(r, c.out) << static_cast<double>(c.in);
    EXPECT_FALSE(std::signbit(r) && r == 0) << "Round must give +0 for " << static_cast<double>(c.in);
  }
}

TEST(RoundTest, OutsideTheSigned64BitRangeIsInvalid) {
  EXPECT_EQ(ext::Round(-0x1p63_x), -0x1p63f);
  EXPECT_EQ(ext::Round(0x1p63_x - 1), 0x1p63f);  // 2^63 - 1 as a single rounds up to 2^63
  EXPECT_THROW(ext::Round(0x1p63_x), EInvalidOp);
  EXPECT_THROW(ext::Round(-0x1p63_x - 2), EInvalidOp);
  EXPECT_THROW(ext::Round(1e30_x), EInvalidOp);
}

TEST(SingleTest, RoundsToNearestAndOverflowsPastTheLargestFloat) {
  EXPECT_EQ(ext::Single(0.1_x), 0.1f);
  EXPECT_EQ(ext::Single(1 + 0x1p-24_x), 1.0f);              // tie to even: down
  EXPECT_EQ(ext::Single(1 + 3 * 0x1p-24_x), 1 + 0x1p-22f);  // tie to even: up
  const Ext max = std::numeric_limits<float>::max();
  EXPECT_EQ(ext::Single(max), std::numeric_limits<float>::max());
  EXPECT_EQ(ext::Single(0x1.fffffefffp+127_x), std::numeric_limits<float>::max());
  EXPECT_THROW(ext::Single(0x1.ffffffp+127_x), EOverflow);  // the tie rounds up to 2^128
  EXPECT_THROW(ext::Single(-1e39_x), EOverflow);
  EXPECT_EQ(ext::Single(1e-50_x), 0.0f);  // underflow is silent
}

TEST(DivTest, ZeroDivisorFaultsByTheNumerator) {
  EXPECT_THROW(ext::Div(1, 0), EZeroDivide);
  EXPECT_THROW(ext::Div(-1e-4000_x, 0), EZeroDivide);
  EXPECT_THROW(ext::Div(0, 0), EInvalidOp);
  EXPECT_THROW(ext::Div(1e4000_x, 1e-4000_x), EOverflow);
  EXPECT_EQ(ext::Div(1, 4), 0.25_x);
}

TEST(FaultMessagesTest, AreTheUsersTexts) {
  EXPECT_EQ(EZeroDivide().Message(), u"Floating point division by zero");
  EXPECT_EQ(EInvalidOp().Message(), u"Invalid floating point operation");
  EXPECT_EQ(EOverflow().Message(), u"Floating point overflow");
}

TEST(DirectionTest, HasNoQuadrantCorrection) {
  EXPECT_EQ(ext::Direction(1, 1), 45.0f);
  EXPECT_EQ(ext::Direction(-1, -1), 45.0f);  // south-west reads as north-east
  EXPECT_EQ(ext::Direction(1, -1), -45.0f);
  EXPECT_EQ(ext::Direction(0, -5), 0.0f);
  EXPECT_THROW(ext::Direction(3, 0), EZeroDivide);
  EXPECT_THROW(ext::Direction(0, 0), EInvalidOp);
}

TEST(CotTest, OfZeroDividesByZero) {
  EXPECT_THROW(ext::Cot(0.0f), EZeroDivide);
  EXPECT_THROW(ext::Cot(-0.0f), EZeroDivide);
  EXPECT_NEAR(ext::Cot(1.0f), 0.642092615934330703, 1e-7);  // cot 1 rad
  EXPECT_LT(ext::Cot(2.0f), 0);
  // tan of a tiny angle is the angle; its inverse overflows the single range.
  EXPECT_THROW(ext::Cot(1e-39f), EOverflow);
}

// Near the top of the single range the quick path steps aside and the
// extended one decides between the largest float and the overflow:
// cot(2^-127) is 2^127 less 2^-127/3, cot(2^-128) is past the largest float.
TEST(CotTest, TinyArgumentsAtTheTopOfTheSingleRange) {
  EXPECT_EQ(ext::Cot(0x1p-127f), 0x1p127f);
  EXPECT_EQ(ext::Cot(-0x1p-127f), -0x1p127f);
  EXPECT_THROW(ext::Cot(0x1p-128f), EOverflow);
  EXPECT_THROW(ext::Cot(-0x1p-149f), EOverflow);
  float cot = 0;
  EXPECT_FALSE(ext::QuickCot(0x1p-127f, cot));
  EXPECT_FALSE(ext::QuickCot(0.0f, cot));
  // 1 / (2^-126 + 2^-149) is just below 2^126: the quick path takes it.
  ASSERT_TRUE(ext::QuickCot(0x1.000002p-126f, cot));
  EXPECT_EQ(cot, 0x1.fffffcp125f);
}

// Arguments whose double quotient lies too close to a halfway point between
// two singles, found by bench/compute/cot_exhaustive; the expected singles
// are MPFR's correctly rounded cotangents. On the first the double quotient
// is exactly the halfway point and would round to 0x1.268268p+23.
TEST(CotTest, QuotientsNearAHalfwayPointTakeTheExtendedPath) {
  struct Case {
    float a;
    float cot;
  };
  const Case cases[] = {
      {0x1.bd0d52p-24f, 0x1.268266p+23f}, {0x1.a04834p-20f, 0x1.3add0cp+19f},
      {0x1.032c3cp-16f, 0x1.f9bb6ap+15f}, {0x1.ff354p-5f, 0x1.00104ep+4f},
      {0x1.3f690ap-4f, 0x1.998628p+3f},   {0x1.345262p-3f, 0x1.a5e5dp+2f},
      {0x1.e626d8p-3f, 0x1.08873p+2f},    {0x1.fffffep-29f, 0x1.000002p+28f},
  };
  for (const Case& c : cases) {
    for (const float sign : {1.0f, -1.0f}) {
      float quick = 0;
      EXPECT_FALSE(ext::QuickCot(sign * c.a, quick)) << std::hexfloat << c.a;
      EXPECT_EQ(ext::Cot(sign * c.a), sign * c.cot) << std::hexfloat << c.a;
    }
  }
}

// Outside [-2 pi, 2 pi] (no angle of the sweep) the extended path answers.
TEST(CotTest, LargeArgumentsTakeTheExtendedPath) {
  float cot = 0;
  for (const float a : {6.2831855f, 6.3f, -100.0f, 1e30f}) {
    EXPECT_FALSE(ext::QuickCot(std::nextafter(a, a * 2), cot)) << a;
    EXPECT_EQ(ext::Cot(std::nextafter(a, a * 2)), ext::CotExtended(std::nextafter(a, a * 2))) << a;
  }
}

// Where the quick path decides, its single is the extended one, bit for bit.
// A sample of the arguments: uniform in value over [-2 pi, 2 pi], uniform
// over the bit patterns (mostly tiny angles), and the floats around every
// multiple of pi/2 and pi/4 in the range (cotangents near 0 and near 1).
// bench/compute/cot_exhaustive checks every argument.
TEST(CotTest, QuickEqualsExtendedOnASample) {
  std::vector<float> args;
  std::mt19937 random(15);
  std::uniform_real_distribution<float> value(-ext::kQuickCotMax, ext::kQuickCotMax);
  std::uniform_int_distribution<std::uint32_t> pattern(
      0, std::bit_cast<std::uint32_t>(ext::kQuickCotMax));
  for (int i = 0; i < 200000; ++i) {
    args.push_back(value(random));
    args.push_back(std::bit_cast<float>(pattern(random) | (i % 2 == 0 ? 0 : 0x80000000u)));
  }
  for (int k = -8; k <= 8; ++k) {
    float a = static_cast<float>(k * 0.785398163397448309616_x);
    for (int i = 0; i < 2000; ++i) a = std::nextafter(a, -10.0f);
    for (int i = 0; i < 4000; ++i, a = std::nextafter(a, 10.0f)) args.push_back(a);
  }
  int quick = 0;
  for (const float a : args) {
    float cot = 0;
    if (!ext::QuickCot(a, cot)) continue;
    ++quick;
    ASSERT_EQ(std::bit_cast<std::uint32_t>(cot), std::bit_cast<std::uint32_t>(ext::CotExtended(a)))
        << std::hexfloat << a;
    ASSERT_EQ(ext::Cot(a), cot);
  }
  // Only the tiny angles (cotangents past 2^127) and those too close to a
  // halfway point are left to the extended path.
  EXPECT_GT(quick, static_cast<int>(args.size() * 9 / 10));
}

TEST(HypotTest, IsTheLargerSideWhenTheOtherIsZero) {
  EXPECT_EQ(ext::Hypot(0, -7), 7.0_x);
  EXPECT_EQ(ext::Hypot(0, 0), 0.0_x);
  EXPECT_EQ(ext::Hypot(3, -4), 5.0_x);
  EXPECT_EQ(ext::Hypot(-5000, 5000), 5000 * ext::sqrt(2.0_x));
}

}  // namespace
}  // namespace goniogrid
