#include "compute/extended.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "compute/faults.h"

namespace goniogrid {
namespace {

using ext::Ext;

TEST(RoundTest, TiesGoToEvenAndNegativeHalfGivesPlusZero) {
  struct Case {
    Ext in;
    float out;
  };
  const Case cases[] = {{2.5L, 2}, {3.5L, 4}, {-2.5L, -2}, {0.49999999999L, 0}, {-1.5L, -2},
                        {1.62L, 2}, {-0.283L, 0}, {179.5L, 180}, {-0.5L, 0}};
  for (const Case& c : cases) {
    const float r = ext::Round(c.in);
    EXPECT_EQ(r, c.out) << static_cast<double>(c.in);
    EXPECT_FALSE(std::signbit(r) && r == 0) << "Round must give +0 for " << static_cast<double>(c.in);
  }
}

TEST(RoundTest, OutsideTheSigned64BitRangeIsInvalid) {
  EXPECT_EQ(ext::Round(-0x1p63L), -0x1p63f);
  EXPECT_EQ(ext::Round(0x1p63L - 1), 0x1p63f);  // 2^63 - 1 as a single rounds up to 2^63
  EXPECT_THROW(ext::Round(0x1p63L), EInvalidOp);
  EXPECT_THROW(ext::Round(-0x1p63L - 2), EInvalidOp);
  EXPECT_THROW(ext::Round(1e30L), EInvalidOp);
}

TEST(SingleTest, RoundsToNearestAndOverflowsPastTheLargestFloat) {
  EXPECT_EQ(ext::Single(0.1L), 0.1f);
  EXPECT_EQ(ext::Single(1 + 0x1p-24L), 1.0f);           // tie to even: down
  EXPECT_EQ(ext::Single(1 + 3 * 0x1p-24L), 1 + 0x1p-22f);  // tie to even: up
  const Ext max = std::numeric_limits<float>::max();
  EXPECT_EQ(ext::Single(max), std::numeric_limits<float>::max());
  EXPECT_EQ(ext::Single(0x1.fffffefffp+127L), std::numeric_limits<float>::max());
  EXPECT_THROW(ext::Single(0x1.ffffffp+127L), EOverflow);  // the tie rounds up to 2^128
  EXPECT_THROW(ext::Single(-1e39L), EOverflow);
  EXPECT_EQ(ext::Single(1e-50L), 0.0f);  // underflow is silent
}

TEST(DivTest, ZeroDivisorFaultsByTheNumerator) {
  EXPECT_THROW(ext::Div(1, 0), EZeroDivide);
  EXPECT_THROW(ext::Div(-1e-4000L, 0), EZeroDivide);
  EXPECT_THROW(ext::Div(0, 0), EInvalidOp);
  EXPECT_THROW(ext::Div(1e4000L, 1e-4000L), EOverflow);
  EXPECT_EQ(ext::Div(1, 4), 0.25L);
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

TEST(HypotTest, IsTheLargerSideWhenTheOtherIsZero) {
  EXPECT_EQ(ext::Hypot(0, -7), 7.0L);
  EXPECT_EQ(ext::Hypot(0, 0), 0.0L);
  EXPECT_EQ(ext::Hypot(3, -4), 5.0L);
  EXPECT_EQ(ext::Hypot(-5000, 5000), 5000 * std::sqrt(2.0L));
}

}  // namespace
}  // namespace goniogrid
