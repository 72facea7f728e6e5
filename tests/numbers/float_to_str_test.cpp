// Number to text: 18 digits ties to even, then 15 half up, then the layout.
//
// Values given as hex literals are the extended values nearest to the decimal
// in the comment. Texts marked "model" come from
// tests/numbers/derive_expected.py (an exact rational model of each step); the
// 18-digit intermediate it reports is quoted where it explains the result.
#include "numbers/float_to_str.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "test_support.h"

namespace goniogrid {
namespace {

using testing::DotParamTest;
using testing::DotTest;
using testing::SeparatorGuard;

struct Printed {
  ext::Ext value;
  std::u16string text;
};

void PrintTo(const Printed& c, std::ostream* os) {
  *os << testing::Hex(c.value) << " -> " << ::testing::PrintToString(c.text);
}

class FloatToStrTest : public DotTest {};

class FloatToStrPrints : public DotParamTest<Printed> {};

TEST_P(FloatToStrPrints, Text) {
  EXPECT_EQ(FloatToStr(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, FloatToStrPrints,
    ::testing::Values(
        Printed{24.0_x, u"24"}, Printed{-1.0_x, u"-1"}, Printed{0.5_x, u"0.5"},
        Printed{1000000.0_x, u"1000000"}, Printed{0x1.a36e2eb1c432ca58p-14_x, u"0.0001"},  // 0.0001
        Printed{0x1.797cc39ffd60e94ep-14_x, u"9E-5"},    // 0.00009
        Printed{0x1.4f8b588e368f0846p-17_x, u"1E-5"},    // 0.00001
        Printed{0x1.421f5f40d837641ap-23_x, u"1.5E-7"},  // 0.00000015
        Printed{1e15_x, u"1E15"}, Printed{999999999999999.0_x, u"999999999999999"},
        Printed{999999999999999.5_x, u"1E15"},
        Printed{123456789012345678.0_x, u"1.23456789012346E17"},
        Printed{1.0_x / 3.0_x, u"0.333333333333333"}, Printed{2.0_x / 3.0_x, u"0.666666666666667"},
        Printed{0x1.e6c71fe61a3ef494p-100_x, u"1.5E-30"},         // 1.5e-30
        Printed{-0x1.9e409301b5a01cbap-17_x, u"-1.23456789E-5"},  // -0.0000123456789
        Printed{static_cast<ext::Ext>(0.1f), u"0.100000001490116"},
        Printed{static_cast<ext::Ext>(45.0f), u"45"},
        // 2^-22 = 2.384185791015625e-7: a tie at the 16th digit
        Printed{0x1p-22_x, u"2.38418579101563E-7"},
        Printed{0x1.4061d9999999999ap+4_x, u"20.0238891601563"}));  // 20.02388916015625

// The second rounding sees only 18 digits: a value just below a half at the
// 16th digit still rounds up once the 18-digit rounding made it a half.
TEST_F(FloatToStrTest, DoubleRounding) {
  // 23.45677978515624999972...; 18 digits 234567797851562500.
  const ext::Ext quotient = static_cast<ext::Ext>(2345.678f) / 100.0_x;
  EXPECT_EQ(FloatToStr(quotient), u"23.4567797851563");
  // 0.1234567890123454999: 18 digits 123456789012345500 (model).
  EXPECT_EQ(FloatToStr(0x1.f9add3746f652364p-4_x), u"0.123456789012346");
  // 0.123456789012345499: 18 digits 123456789012345499 (model).
  EXPECT_EQ(FloatToStr(0x1.f9add3746f65225ap-4_x), u"0.123456789012345");
}

// Around the 15-digit rounding: carries, and the exponent moved by a carry.
INSTANTIATE_TEST_SUITE_P(
    FifteenDigits, FloatToStrPrints,
    ::testing::Values(
        // model: 18 digits ...500 round up
        Printed{0x1.000000000001684ap+0_x, u"1.00000000000001"},  // 1.000000000000005
        Printed{0x1.99999999999bda1p-4_x, u"0.100000000000001"},  // 0.1000000000000005
        Printed{0x1.edd3c07fb4c8c4acp+6_x, u"123.456789012346"},  // 123.4567890123455
        // model: 18 digits 100000000000000050: the 16th digit is 0
        Printed{0x1.0000000000002408p+0_x, u"1"},  // 1.0000000000000005
        // carries through all fifteen digits
        Printed{0x1.3fffffffffffd2f6p+3_x, u"10"},                // 9.999999999999995
        Printed{0x1.ffffffffffffb7f2p-1_x, u"1"},                 // 0.9999999999999995
        Printed{0x1.9999999999995ff4p-4_x, u"0.1"},               // 0.09999999999999995
        Printed{0x1.6bcc41e8ffffccccp+46_x, u"100000000000000"},  // 99999999999999.95
        Printed{0x1.0624dd2f1a9f9992p-10_x, u"0.001"},            // 0.0009999999999999995
        // model: 18 digits 999999999999999490: no carry
        Printed{0x1.0624dd2f1a9f98d6p-10_x, u"0.000999999999999999"},  // 0.00099999999999999949
        Printed{0x1.c6bf52633fffb334p+49_x, u"999999999999999"},       // 999999999999999.4
        // the carry makes E = 16: scientific
        Printed{0x1.1c37937e07ffd8p+53_x, u"1E16"},               // 9999999999999995
        Printed{0x1.c12218377de66666p+46_x, u"123456789012346"},  // 123456789012345.6
        // Ties at the 18th digit go to even: 1234567890123454995 / 10 gives
        // 18 digits 123456789012345500 (exact integer, E = 19).
        Printed{0x1.12210f47de97a13p+60_x, u"1.23456789012346E18"},
        // model: near 12345.67890123454995 the first integer is
        // 1234567890123454995 >= 10^18; divided by 10 it is again a tie.
        Printed{0x1.81cd6e63c53cd936p+13_x, u"12345.6789012346"},
        // model: near 0.001260533960889005 the first estimate E = -3 is one
        // too low; 10^21 times the value is 1260533960889004994.5, a tie that
        // goes to even, ...994, whose tenth gives 18 digits ...900499. Away
        // from zero, ...995 would make the tenth a tie going up to ...900500.
        Printed{0x1.4a71008cd0e50268p-10_x, u"0.001260533960889"}));

// Fixed notation for -3 <= E <= 15, scientific outside.
INSTANTIATE_TEST_SUITE_P(
    Layout, FloatToStrPrints,
    ::testing::Values(
        Printed{0x1.1c37937e07ffdp+53_x, u"9.99999999999999E15"},   // 9999999999999994, E = 16
        Printed{0x1.18b54f22aebp+50_x, u"1.23456789012346E15"},     // 1234567890123456, E = 16
        Printed{0x1.1c37937e08p+53_x, u"1E16"},                     // 1e16, E = 17
        Printed{0x1.5ee2a2eb5a5c38p+53_x, u"1.23456789012346E16"},  // 12345678901234567
        Printed{0x1.02e4b6ce5dc684b4p-13_x, u"0.00012345"},         // E = -3
        Printed{0x1.d7dbf487fcb923a2p-11_x, u"0.0009"},             // E = -3
        Printed{0x1.0624dd2f1a9fbe76p-10_x, u"0.001"},              // E = -2
        Printed{0x1.9e3abe16fc70d454p-17_x, u"1.2345E-5"},          // 0.000012345, E = -4
        Printed{123456789.0_x, u"123456789"}, Printed{6260000.0_x, u"6260000"},
        Printed{0x1.24e44147ae14b626p-8_x, u"0.00446917146444321"},  // 0.00446917146444321
        Printed{0x1.4061d999999a7ac8p+4_x, u"20.0238891601563"},     // 20.0238891601563
        Printed{-0x1.1126666666666666p+8_x, u"-273.15"},             // -273.15
        Printed{0x1.249ad2594c37cebp+332_x, u"1E100"},               // 1e100
        Printed{0x1.56e1fc2f8f358d94p-997_x, u"1E-300"},             // 1e-300
        // model: the 18 digits of 2^-1000 are 933263618503218879
        Printed{0x1p-1000_x, u"9.33263618503219E-302"}));

// The ends of the range and the values that print without digits.
INSTANTIATE_TEST_SUITE_P(
    Range, FloatToStrPrints,
    ::testing::Values(
        // model: 18 digits 118973149535723176
        Printed{std::numeric_limits<ext::Ext>::max(), u"1.18973149535723E4932"},
        Printed{-std::numeric_limits<ext::Ext>::max(), u"-1.18973149535723E4932"},
        // model: 18 digits 336210314311209351
        Printed{std::numeric_limits<ext::Ext>::min(), u"3.36210314311209E-4932"},
        // Below 10^-205 the first estimate of E can be one too high: the 18
        // digits then start with a zero (model: 086069840463669594, E = -4928).
        Printed{0x1p-16374_x, u"0.8606984046367E-4929"},
        // Biased exponent 0: zero, negative zero, denormals.
        Printed{0.0_x, u"0"}, Printed{-0.0_x, u"0"},
        Printed{std::numeric_limits<ext::Ext>::denorm_min(), u"0"},
        Printed{-std::numeric_limits<ext::Ext>::denorm_min(), u"0"},
        Printed{0x1.fffffffffffffffcp-16383_x, u"0"},  // largest denormal
        Printed{std::numeric_limits<ext::Ext>::infinity(), u"INF"},
        Printed{-std::numeric_limits<ext::Ext>::infinity(), u"-INF"},
        Printed{std::numeric_limits<ext::Ext>::quiet_NaN(), u"NAN"},
        Printed{-std::numeric_limits<ext::Ext>::quiet_NaN(), u"NAN"}));

TEST(FloatToStrSeparator, UsesTheCurrentSeparator) {
  SeparatorGuard comma(u',');
  EXPECT_EQ(FloatToStr(0.5_x), u"0,5");
  EXPECT_EQ(FloatToStr(-0x1.9e409301b5a01cbap-17_x), u"-1,23456789E-5");
  EXPECT_EQ(FloatToStr(24.0_x), u"24");
  EXPECT_EQ(FloatToStr(1e15_x), u"1E15");
  FormatSettings.DecimalSeparator = u'\u066B';
  EXPECT_EQ(FloatToStr(12.5_x), u"12\u066B5");
}

// Independent check over many values: the text read back by strtold lies
// within half a unit of the 15th digit (plus the 18-digit rounding), has at
// most 15 significant digits and no trailing zero.
TEST_F(FloatToStrTest, ReadsBackWithinHalfAUnit) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 20000; ++i) {
    const long double mantissa = 1.0L + static_cast<long double>(random()) * 0x1p-64L;
    const int exponent2 = int(random() % 260) - 130;
    long double v = std::ldexp(mantissa, exponent2);
    if (random() % 2) v = -v;
    // The value as the program holds it, and exactly that value in long
    // double (the same on x86) for the reference below.
    const ext::Ext x = FromLongDouble(v);
    v = ToLongDouble(x);
    const std::u16string text16 = FloatToStr(x);
    const std::string text(text16.begin(), text16.end());
    const long double back = std::strtold(text.c_str(), nullptr);
    const long double unit = std::pow(10.0L, std::floor(std::log10(std::fabs(v))) - 14);
    ASSERT_LE(std::fabs(back - v), 0.501L * unit) << text << " for " << testing::Hex(x);

    std::string digits;
    for (char c : text) {
      if (c == 'E') break;
      if (c >= '0' && c <= '9') digits += c;
    }
    digits.erase(0, digits.find_first_not_of('0'));
    const std::size_t e = text.find('E');
    const bool has_point = text.find('.') != std::string::npos;
    ASSERT_LE(digits.size(), 15u) << text;
    if (has_point) {
      const std::size_t end = e == std::string::npos ? text.size() : e;
      ASSERT_NE(text[end - 1], '0') << text;
    }
  }
}

}  // namespace
}  // namespace goniogrid
