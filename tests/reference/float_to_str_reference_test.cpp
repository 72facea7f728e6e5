// FloatToStr against the exact model of its steps: the power-of-ten scaling
// with each product rounded to 64 bits, then 18 digits with ties to even and
// 15 digits half up. The scaling rounds up to three times, so the model
// follows the same steps rather than rounding the exact value once.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>

#include "comparison.h"
#include "extended_model.h"
#include "numbers/float_to_str.h"
#include "numbers/format_settings.h"

namespace goniogrid::reference {
namespace {

class FloatToStrReference : public ::testing::Test {
 protected:
  void SetUp() override { FormatSettings.DecimalSeparator = u'.'; }

  // Compares v and its neighbours up to `ulps` steps away on each side.
  void CompareAround(long double v, int ulps) {
    long double down = v, up = v;
    Compare(v);
    for (int i = 0; i < ulps; ++i) {
      down = std::nextafter(down, -HUGE_VALL);
      up = std::nextafter(up, HUGE_VALL);
      Compare(down);
      Compare(up);
    }
  }

  // v as the program holds it (the same value where long double is the
  // x87's type). A wider long double (ARM64's) reaches past the extended
  // type's largest value below its infinity: those are left out.
  void Compare(long double v) {
    if (std::isfinite(v) &&
        std::fabs(v) > goniogrid::ToLongDouble(std::numeric_limits<ext::Ext>::max()))
      return;
    const ext::Ext x = goniogrid::FromLongDouble(v);
    const std::string expected = NumberToText(ModelOf(x));
    const std::string actual = Ascii(FloatToStr(x));
    comparison_->Check(actual == expected,
                       ExtHex(x) + ": FloatToStr " + actual + ", model " + expected);
  }

  void Start(const char* what) { comparison_ = std::make_unique<TComparison>(what); }
  void TearDown() override { comparison_.reset(); }

  std::mt19937_64 random_{19728};
  std::unique_ptr<TComparison> comparison_;
};

// A random extended value with the given biased exponent and sign.
long double Make(std::uint64_t significand, int biased, bool negative) {
  const long double v =
      std::ldexp(static_cast<long double>(significand | (1ull << 63)), biased - 16383 - 63);
  return negative ? -v : v;
}

TEST_F(FloatToStrReference, RandomValuesOverAllExponents) {
  Start("random values over all exponents");
  for (int i = 0; i < 40000; ++i) {
    const int biased = 1 + static_cast<int>(random_() % 32766);
    Compare(Make(random_(), biased, (random_() & 1) != 0));
  }
  // Denormals, zeros and infinities print without digits.
  for (int i = 0; i < 200; ++i)
    Compare(std::ldexp(static_cast<long double>(random_() >> 1), -16445));
  Compare(0.0L);
  Compare(-0.0L);
  Compare(HUGE_VALL);
  Compare(-HUGE_VALL);
}

TEST_F(FloatToStrReference, RandomValuesOfOrdinaryMagnitude) {
  Start("random values between 1e-30 and 1e30");
  for (int i = 0; i < 40000; ++i) {
    const int biased = 16383 - 100 + static_cast<int>(random_() % 200);
    Compare(Make(random_(), biased, (random_() & 1) != 0));
  }
  // Single values widened, as the grid delivers them.
  for (int i = 0; i < 20000; ++i) {
    std::uint32_t bits = static_cast<std::uint32_t>(random_());
    bits = (bits & 0x807FFFFFu) | ((1 + static_cast<std::uint32_t>(random_() % 254)) << 23);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    Compare(static_cast<long double>(f));
    Compare(static_cast<long double>(f) / 100);
  }
}

// Values whose scaled form is a tie at the 18th digit. For a value below
// 10^18, a / 2^(s+1) with a odd, times 10^s, is a * 5^s / 2: an exact half
// while 10^s is exact in the extended type (s <= 27).
TEST_F(FloatToStrReference, TiesAtTheEighteenthDigit) {
  Start("ties at the 18th digit and their neighbours");
  for (int e = -6; e <= 18; ++e) {
    const int s = 18 - e;
    // a / 2^(s+1) in [10^(e-1), 10^e)
    const long double low = std::ceil(std::ldexp(std::pow(10.0L, e - 1), s + 1));
    const long double high = std::ldexp(std::pow(10.0L, e), s + 1);
    for (int i = 0; i < 300; ++i) {
      const long double a =
          low + std::floor(std::fmod(static_cast<long double>(random_()), high - low));
      const auto odd = static_cast<std::uint64_t>(a) | 1;
      CompareAround(std::ldexp(static_cast<long double>(odd), -(s + 1)), 1);
    }
  }
  for (int i = 0; i < 2000; ++i) {
    const std::uint64_t d = 100'000'000'000'000'000u + random_() % 900'000'000'000'000'000u;
    // Exactly between two 18-digit integers.
    CompareAround(static_cast<long double>(d) + 0.5L, 1);
    // 19 digits ending in 5: the division by 10 gives a half.
    CompareAround(static_cast<long double>(10 * d + 5), 1);
  }
}

// Values with exactly 16 significant digits, the last a 5: a / 2^j with a
// odd is a * 5^j / 10^j. The rounding to 15 digits goes up.
TEST_F(FloatToStrReference, HalfwayAtTheSixteenthDigit) {
  Start("halfway cases at the 16th digit and their neighbours");
  for (int j = 1; j <= 22; ++j) {
    std::uint64_t pow5 = 1;
    for (int i = 0; i < j; ++i) pow5 *= 5;
    const std::uint64_t low = (1'000'000'000'000'000u + pow5 - 1) / pow5;
    const std::uint64_t high = 10'000'000'000'000'000u / pow5;
    for (int i = 0; i < 100; ++i) {
      const std::uint64_t a = (low + random_() % (high - low)) | 1;
      if (a * pow5 >= 10'000'000'000'000'000u) continue;
      CompareAround(std::ldexp(static_cast<long double>(a), -j), 2);
    }
  }
  Compare(0x1p-22L);
  Compare(999999999999999.5L);
}

// Around every power of ten of the range, and around the values that round
// up to one: the estimate of the decimal exponent and the carries.
TEST_F(FloatToStrReference, AroundDecimalBoundaries) {
  Start("values around powers of ten and 15-digit carries");
  char text[64];
  for (int k = -4950; k <= 4932; ++k) {
    std::snprintf(text, sizeof text, "1e%d", k);
    CompareAround(std::strtold(text, nullptr), 2);
    std::snprintf(text, sizeof text, "9.999999999999995e%d", k);
    CompareAround(std::strtold(text, nullptr), 1);
    std::snprintf(text, sizeof text, "9.99999999999999999e%d", k);
    CompareAround(std::strtold(text, nullptr), 1);
  }
  // Around the powers of two.
  for (int b = -16382; b <= 16383; b += 7) CompareAround(std::ldexp(1.0L, b), 1);
}

}  // namespace
}  // namespace goniogrid::reference
