// The exact model itself, against texts and values that do not come from it:
// the examples of the number conversions and glibc's correctly rounded
// strtold.
#include <gtest/gtest.h>

#include <cmath>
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
    const TExt model = RoundDecimal(TBigInt(mantissa), power, 0);
    comparison.Check(
        SameValue(model, FromLongDouble(expected)),
        std::string(text) + ": model " + Hex(ToLongDouble(model)) + ", strtold " + Hex(expected));
  }
}

}  // namespace
}  // namespace goniogrid::reference
