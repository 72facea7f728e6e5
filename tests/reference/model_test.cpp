// The exact model itself, against texts and values that do not come from it:
// the examples of the number conversions, glibc's correctly rounded strtold
// and the machine's own extended arithmetic.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "comparison.h"
#include "extended_model.h"

namespace goniogrid::reference {
namespace {

TEST(ExtendedModel, PrintsTheDocumentedExamples) {
  struct Case {
    long double value;
    const char* text;
  };
  const Case cases[] = {
      {24.0L, "24"},
      {-1.0L, "-1"},
      {0.5L, "0.5"},
      {1000000.0L, "1000000"},
      {0.0001L, "0.0001"},
      {0.00009L, "9E-5"},
      {0.00001L, "1E-5"},
      {0.00000015L, "1.5E-7"},
      {1e15L, "1E15"},
      {999999999999999.0L, "999999999999999"},
      {999999999999999.5L, "1E15"},
      {123456789012345678.0L, "1.23456789012346E17"},
      {1.0L / 3, "0.333333333333333"},
      {2.0L / 3, "0.666666666666667"},
      {1.5e-30L, "1.5E-30"},
      {-0.0000123456789L, "-1.23456789E-5"},
      {static_cast<long double>(0.1f), "0.100000001490116"},
      {0x1p-22L, "2.38418579101563E-7"},
      {20.02388916015625L, "20.0238891601563"},
      {static_cast<long double>(2345.678f) / 100, "23.4567797851563"},
      {0.0L, "0"},
      {-0.0L, "0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NumberToText(FromLongDouble(c.value)), c.text) << Hex(c.value);
}

TEST(ExtendedModel, ReadsTheDocumentedExamples) {
  struct Case {
    TDecimalText text;
    bool accepted;
    long double value;
  };
  const Case cases[] = {
      {{false, "12", 0, 0}, true, 12.0L}, {{false, "0001250000", 5, 0}, true, 12.5L},
      {{true, "", 0, 0}, true, -0.0L},    {{false, "1", 0, 3}, true, 1000.0L},
      {{false, "1", 0, 4933}, false, 0},  {{false, "1", 0, -4999}, true, 0.0L},
  };
  for (const Case& c : cases) {
    const auto v = TextToNumber(c.text);
    ASSERT_EQ(v.has_value(), c.accepted) << c.text.Digits;
    if (c.accepted) {
      EXPECT_TRUE(SameValue(*v, FromLongDouble(c.value))) << c.text.Digits;
    }
  }
  // 1E4932 is accepted and lies just below the largest value.
  const auto big = TextToNumber({false, "1", 0, 4932});
  ASSERT_TRUE(big.has_value());
  EXPECT_EQ(NumberToText(*big), "1E4932");
}

// The model's one rounding, against glibc over the whole range, denormals
// and overflow included.
TEST(ExtendedModel, RoundsDecimalsAsStrtold) {
  std::mt19937_64 random(20240611);
  TComparison comparison("decimals rounded by the model and by strtold");
  for (int i = 0; i < 3000; ++i) {
    const std::uint64_t mantissa = random() >> (random() % 60);
    const int power = static_cast<int>(random() % 9960) - 4980;
    char text[64];
    std::snprintf(text, sizeof text, "%llue%d", static_cast<unsigned long long>(mantissa), power);
    const long double expected = std::strtold(text, nullptr);
    const TExt model = RoundDecimal(mpz_class(mantissa), power);
    comparison.Check(
        SameValue(model, FromLongDouble(expected)),
        std::string(text) + ": model " + Hex(ToLongDouble(model)) + ", strtold " + Hex(expected));
  }
}

// The model's multiplication and division against the machine's own, with
// results spread over the normal range, the denormals (exact half-way cases
// at their last bit included), underflow to zero and overflow.
TEST(ExtendedModel, MultipliesAndDividesAsTheMachine) {
  std::mt19937_64 random(16445);
  TComparison comparison("products and quotients of the model and of the machine");
  const auto make = [&](int biased) {
    // biased 0: a denormal
    const std::uint64_t bits = random() >> (random() % 4 == 0 ? random() % 63 : 0);
    TExt v;
    v.Negative = (random() & 1) != 0;
    v.Significand = biased == 0 ? (bits & ~(1ull << 63)) | 1 : bits | (1ull << 63);
    v.Exponent = (biased == 0 ? 1 : biased) - 16383 - 63;
    return v;
  };
  const auto compare = [&](const TExt& a, const TExt& b) {
    const long double x = ToLongDouble(a);
    const long double y = ToLongDouble(b);
    const long double product = x * y;
    const long double quotient = x / y;
    const TExt model_product = Multiply(a, b);
    const TExt model_quotient = Divide(a, b);
    comparison.Check(SameValue(model_product, FromLongDouble(product)),
                     Hex(x) + " * " + Hex(y) + ": model " + Hex(ToLongDouble(model_product)) +
                         ", machine " + Hex(product));
    comparison.Check(SameValue(model_quotient, FromLongDouble(quotient)),
                     Hex(x) + " / " + Hex(y) + ": model " + Hex(ToLongDouble(model_quotient)) +
                         ", machine " + Hex(quotient));
  };
  for (int i = 0; i < 5000; ++i) {
    const int a = 1 + static_cast<int>(random() % 32766);
    // Anywhere; products near the smallest normal; quotients near it; products
    // near the largest value.
    compare(make(a), make(1 + static_cast<int>(random() % 32766)));
    compare(make(a), make(std::clamp(16384 - a + static_cast<int>(random() % 140) - 70, 1, 32766)));
    const int small = 1 + static_cast<int>(random() % 16000);
    compare(make(small), make(small + 16382 + static_cast<int>(random() % 140) - 70));
    compare(make(a), make(std::clamp(32766 - a + static_cast<int>(random() % 6) - 3, 1, 32766)));
    // Denormal operands; an odd denormal halved lies half-way between two.
    compare(make(0), make(1 + static_cast<int>(random() % 16450)));
    compare(make(0), FromLongDouble(2.0L));
  }
}

}  // namespace
}  // namespace goniogrid::reference
