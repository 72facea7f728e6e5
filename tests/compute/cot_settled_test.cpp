// The cotangent without long double against MPFR's exact one and against
// hand-derived reciprocals: runs on every processor. Away from the halfway
// points between two singles the x87's single is the exact cotangent
// rounded once (its extended quotient lies within 2^-61 of the exact one,
// relative), so MPFR tells the expected single wherever the exact cotangent
// lies farther than 2^-60 from a halfway point; the tests check that it does.
#include "compute/cot_settled.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <vector>

#include "compute/faults.h"

namespace goniogrid {
namespace {

// The exact cotangent of a (to 256 bits) rounded to single once, and its
// distance from the nearest halfway point between two singles: relative to
// the cotangent, and in units of the last place of a double of its size.
struct TExactCot {
  float rounded;
  double relative;
  double double_ulps;
};

TExactCot ExactCot(float a) {
  mpfr_t x, c, lo, hi, d;
  mpfr_inits2(256, x, c, lo, hi, d, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_flt(x, a, MPFR_RNDN);  // exact
  mpfr_cot(c, x, MPFR_RNDN);
  TExactCot out{};
  out.rounded = mpfr_get_flt(c, MPFR_RNDN);
  // The two singles around the cotangent (it is never a single itself: a is
  // a nonzero rational) and their midpoint.
  mpfr_set_flt(lo, mpfr_get_flt(c, MPFR_RNDD), MPFR_RNDN);
  mpfr_set_flt(hi, mpfr_get_flt(c, MPFR_RNDU), MPFR_RNDN);
  mpfr_add(d, lo, hi, MPFR_RNDN);
  mpfr_div_2ui(d, d, 1, MPFR_RNDN);  // the halfway point, exact
  mpfr_sub(d, c, d, MPFR_RNDN);
  mpfr_abs(d, d, MPFR_RNDN);
  // A double's last place at the cotangent: 2^(e - 53) for c in [2^(e-1), 2^e).
  const long exponent = mpfr_get_exp(c);
  out.double_ulps = std::ldexp(mpfr_get_d(d, MPFR_RNDN), static_cast<int>(53 - exponent));
  mpfr_div(d, d, c, MPFR_RNDN);
  out.relative = std::fabs(mpfr_get_d(d, MPFR_RNDN));
  mpfr_clears(x, c, lo, hi, d, static_cast<mpfr_ptr>(nullptr));
  return out;
}

// Beyond the extended quotient's error from the exact cotangent.
constexpr double kDecidedByMpfr = 0x1p-60;

::testing::AssertionResult SameBits(std::optional<float> got, float expected) {
  if (!got) return ::testing::AssertionFailure() << "no value, expected " << expected;
  if (std::bit_cast<std::uint32_t>(*got) != std::bit_cast<std::uint32_t>(expected))
    return ::testing::AssertionFailure() << *got << " != " << expected;
  return ::testing::AssertionSuccess();
}

// Every table entry, with both signs: its single is MPFR's, and the exact
// cotangent does lie near a halfway point (within 32 double ulps, the
// generator's margin, plus the extended quotient's error) but not so near
// that the x87 could round it otherwise.
TEST(CotSettledTest, TableHoldsTheExactCotangentsRoundedOnce) {
  const auto table = ext::detail::CotTable();
  ASSERT_GT(table.size(), 300u);
  for (const ext::detail::TCotEntry& e : table) {
    const float a = std::bit_cast<float>(e.arg);
    const TExactCot exact = ExactCot(a);
    EXPECT_GT(exact.relative, kDecidedByMpfr) << std::hexfloat << a;
    EXPECT_LE(exact.double_ulps, 32.0 + 1.0 / 16) << std::hexfloat << a;
    EXPECT_EQ(e.cot, std::bit_cast<std::uint32_t>(exact.rounded)) << std::hexfloat << a;
    EXPECT_TRUE(SameBits(ext::CotSettled(a), exact.rounded)) << std::hexfloat << a;
    EXPECT_TRUE(SameBits(ext::CotSettled(-a), -exact.rounded)) << std::hexfloat << a;
  }
}

// Arguments on which the double quotient lies within a few double ulps of a
// halfway point (QuickCot leaves them undecided with glibc's tan); the
// singles are MPFR's. The first by hand: a = 2^-86 (1 - 2^-24), cot a =
// 1/a - a/3 - ... = 2^86 (1 + 2^-24 + 2^-48 + ...), just above the halfway
// point 2^86 (1 + 2^-24): it rounds up.
TEST(CotSettledTest, HardCasesOfTheQuickPathFromMpfr) {
  struct Case {
    float a;
    float cot;
  };
  const Case cases[] = {
      {0x1.fffffep-87f, 0x1.000002p+86f}, {0x1.c4a8e6p-25f, 0x1.218f46p+24f},
      {0x1.a04834p-20f, 0x1.3add0cp+19f}, {0x1.e626d8p-3f, 0x1.08873p+2f},
      {0x1.b1625ap-2f, 0x1.1c294ap+1f},   {0x1.54e6dp-1f, 0x1.45ea7ep+0f},
      {0x1.4fdaeep+1f, -0x1.c17b94p+0f},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(SameBits(ext::CotSettled(c.a), c.cot)) << std::hexfloat << c.a;
    EXPECT_TRUE(SameBits(ext::CotSettled(-c.a), -c.cot)) << std::hexfloat << c.a;
  }
}

// The tiny arguments: tan a is a, so cot a is 1/a rounded to single, and an
// overflow fault from 1/a >= 2^128 (1 - 2^-25) on. By hand, with n the
// integer significand (a = n 2^-149): 2^-128 (n = 2^21) gives 2^128 exactly,
// past the largest float; n = 2^21 + 1 gives 2^128 (1 - 2^-21 + 2^-42),
// which rounds to 2^128 (1 - 2^-21); n = 3 2^20 gives 2^127 4/3; n = 2^22 - 1
// gives 2^127 (1 + 2^-22 + 2^-44); n = 2^22 is 2^-127 with 2^127; n = 2^22 + 1
// is the first QuickCot takes.
TEST(CotSettledTest, ZeroAndTinyArgumentsGiveTheReciprocalOrAFault) {
  enum class Want { kValue, kZeroDivide, kOverflow };
  struct Case {
    std::uint32_t bits;
    Want want;
    float cot;
  };
  const Case cases[] = {
      {0x00000000, Want::kZeroDivide, 0},
      {0x00000001, Want::kOverflow, 0},  // 2^-149
      {0x00100000, Want::kOverflow, 0},  // 2^-129
      {0x001fffff, Want::kOverflow, 0},
      {0x00200000, Want::kOverflow, 0},  // 2^-128
      {0x00200001, Want::kValue, 0x1.fffffp+127f},
      {0x00300000, Want::kValue, 0x1.555556p+127f},
      {0x003fffff, Want::kValue, 0x1.000004p+127f},
      {0x00400000, Want::kValue, 0x1p+127f},  // 2^-127
      {0x00400001, Want::kValue, 0x1.fffff8p+126f},
  };
  for (const Case& c : cases) {
    for (const std::uint32_t sign : {0u, 0x80000000u}) {
      const float a = std::bit_cast<float>(c.bits | sign);
      switch (c.want) {
        case Want::kZeroDivide:
          EXPECT_THROW(ext::CotSettled(a), EZeroDivide) << std::hexfloat << a;
          break;
        case Want::kOverflow:
          EXPECT_THROW(ext::CotSettled(a), EOverflow) << std::hexfloat << a;
          break;
        case Want::kValue: {
          const float cot = sign != 0 ? -c.cot : c.cot;
          EXPECT_TRUE(SameBits(ext::CotSettled(a), cot)) << std::hexfloat << a;
          EXPECT_EQ(std::bit_cast<std::uint32_t>(ExactCot(a).rounded),
                    std::bit_cast<std::uint32_t>(cot))
              << std::hexfloat << a;
          break;
        }
      }
    }
  }
  EXPECT_EQ(std::bit_cast<float>(ext::kCotOverflowMaxBits), 0x1p-128f);
  EXPECT_EQ(std::bit_cast<float>(ext::kCotTinyMaxBits), 0x1p-127f);
}

TEST(CotSettledTest, ArgumentsPastTwoPiAreLeftToTheCaller) {
  const float past = std::nextafter(ext::kQuickCotMax, 7.0f);
  for (const float a : {past, -past, 100.0f, -1e30f, std::numeric_limits<float>::infinity(),
                        std::numeric_limits<float>::quiet_NaN()}) {
    EXPECT_EQ(ext::CotSettled(a), std::nullopt) << a;
  }
  for (const float a : {ext::kQuickCotMax, -ext::kQuickCotMax})
    EXPECT_TRUE(SameBits(ext::CotSettled(a), ExactCot(a).rounded)) << a;
}

// A sample of the range, uniform in value (the sweep's angles) and uniform
// over the bit patterns (mostly small angles), and the floats around every
// multiple of pi/4: the exact cotangent rounded once wherever MPFR decides
// it (the tiny arguments are the test above).
TEST(CotSettledTest, IsTheExactCotangentRoundedOnceOnASample) {
  std::vector<float> args;
  std::mt19937 random(1517);
  std::uniform_real_distribution<float> value(-ext::kQuickCotMax, ext::kQuickCotMax);
  std::uniform_int_distribution<std::uint32_t> pattern(
      ext::kCotTinyMaxBits + 1, std::bit_cast<std::uint32_t>(ext::kQuickCotMax));
  for (int i = 0; i < 100000; ++i) {
    args.push_back(value(random));
    args.push_back(std::bit_cast<float>(pattern(random) | (i % 2 == 0 ? 0 : 0x80000000u)));
  }
  for (int k = -8; k <= 8; ++k) {
    if (k == 0) continue;
    float a = static_cast<float>(k * 0.78539816339744830962);
    for (int i = 0; i < 500; ++i) a = std::nextafter(a, -10.0f);
    for (int i = 0; i < 1000; ++i, a = std::nextafter(a, 10.0f))
      if (std::fabs(a) <= ext::kQuickCotMax) args.push_back(a);
  }
  int decided = 0;
  for (const float a : args) {
    if (std::fabs(a) <= 0x1p-127f) continue;
    const TExactCot exact = ExactCot(a);
    if (exact.relative <= kDecidedByMpfr) continue;
    ++decided;
    ASSERT_TRUE(SameBits(ext::CotSettled(a), exact.rounded)) << std::hexfloat << a;
  }
  EXPECT_GT(decided, static_cast<int>(args.size()) - 3);
}

}  // namespace
}  // namespace goniogrid
