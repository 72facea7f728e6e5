// StrToFloat against the exact model of its steps: the mantissa accumulated
// digit by digit with each step rounded to 64 bits (exact below 2^64), then
// the three-step power-of-ten scaling, each product or quotient rounded to
// 64 bits; overflow rejects the text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "comparison.h"
#include "extended_model.h"
#include "numbers/float_to_str.h"
#include "numbers/format_settings.h"
#include "numbers/str_to_float.h"

namespace goniogrid::reference {
namespace {

class StrToFloatReference : public ::testing::Test {
 protected:
  void SetUp() override { FormatSettings.DecimalSeparator = u'.'; }
  void TearDown() override { comparison_.reset(); }
  void Start(const char* what) { comparison_ = std::make_unique<TComparison>(what); }

  // Writes the parts as a text, choosing among the ways to write them:
  // blanks around, a "+" sign, where the separator stands, the exponent
  // letter, its sign and leading zeros.
  std::u16string Render(const TDecimalText& d) {
    std::string text(random_() % 3, ' ');
    if (d.Negative) {
      text += '-';
    } else if (random_() % 4 == 0) {
      text += '+';
    }
    const std::size_t whole = d.Digits.size() - static_cast<std::size_t>(d.FractionDigits);
    text += d.Digits.substr(0, whole);
    if (d.FractionDigits > 0 || d.Digits.empty() || random_() % 8 == 0) text += '.';
    text += d.Digits.substr(whole);
    if (d.Exponent != 0 || random_() % 4 == 0) {
      text += random_() % 2 == 0 ? 'E' : 'e';
      if (d.Exponent < 0) {
        text += '-';
      } else if (random_() % 3 == 0) {
        text += '+';
      }
      if (d.Exponent != 0 || random_() % 2 == 0) {
        text += std::string(random_() % 3, '0') + std::to_string(std::abs(d.Exponent));
      }
    }
    text += std::string(random_() % 3, ' ');
    return {text.begin(), text.end()};
  }

  // Compares StrToFloat with the model on one decimal.
  void Compare(const TDecimalText& d) { Compare(d, Render(d)); }

  void Compare(const TDecimalText& d, const std::u16string& text) {
    const std::optional<TExt> expected = TextToNumber(d);
    ext::Ext actual = 0;
    const bool accepted = TryStrToFloat(text, actual);
    const bool same =
        accepted == expected.has_value() && (!accepted || SameValue(ModelOf(actual), *expected));
    comparison_->Check(same, "'" + Ascii(text) + "': StrToFloat " +
                                 (accepted ? ExtHex(actual) : "rejected") + ", model " +
                                 (expected ? Hex(ToLongDouble(*expected)) : "rejected"));
  }

  // `count` random digits after `zeros` leading zeros, with the separator
  // anywhere and a decimal exponent (exponent less fraction digits) around
  // `power`; the exponent stays within what the syntax can write.
  TDecimalText RandomDecimal(int zeros, int count, int power) {
    TDecimalText d;
    d.Negative = random_() % 2 == 0;
    d.Digits.assign(static_cast<std::size_t>(zeros), '0');
    for (int i = 0; i < count; ++i) d.Digits += static_cast<char>('0' + random_() % 10);
    d.FractionDigits = static_cast<int>(random_() % (d.Digits.size() + 1));
    d.Exponent = std::clamp(power + d.FractionDigits, -4999, 4999);
    return d;
  }

  std::mt19937_64 random_{4932};
  std::unique_ptr<TComparison> comparison_;
};

TEST_F(StrToFloatReference, DecimalsOverTheWholeRange) {
  Start("decimals over the whole range, overflow and underflow included");
  for (int i = 0; i < 30000; ++i) {
    const int count = 1 + static_cast<int>(random_() % 21);
    const int power = static_cast<int>(random_() % 9960) - 4980 - count;
    Compare(RandomDecimal(static_cast<int>(random_() % 3), count, power));
  }
}

TEST_F(StrToFloatReference, DecimalsOfOrdinaryMagnitude) {
  Start("decimals of up to 25 digits between 1e-40 and 1e40");
  for (int i = 0; i < 30000; ++i) {
    const int count = 1 + static_cast<int>(random_() % 25);
    const int power = static_cast<int>(random_() % 80) - 40 - count;
    Compare(RandomDecimal(static_cast<int>(random_() % 4), count, power));
  }
}

// Past 2^64 each accumulation step rounds; thousands of digits overflow the
// mantissa even when the exponent would bring the value back into range.
TEST_F(StrToFloatReference, LongMantissas) {
  Start("long mantissas");
  for (int i = 0; i < 3000; ++i) {
    const int count = 20 + static_cast<int>(random_() % 60);
    const int power = static_cast<int>(random_() % 200) - 100 - count;
    Compare(RandomDecimal(0, count, power));
  }
  for (const int count : {4900, 4931, 4932, 4933, 4934, 5100}) {
    for (int i = 0; i < 3; ++i) Compare(RandomDecimal(0, count, -count));
  }
}

// The largest and the smallest values, and the mantissa rounding at 2^64.
TEST_F(StrToFloatReference, EdgesOfTheRange) {
  Start("texts at the edges of the range");
  const TDecimalText cases[] = {
      {false, "118973149535723176502", 20, 4932},  // just below the largest value
      {false, "118973149535723176503", 20, 4932},
      {false, "11897314953572317650857593266280071308", 37, 4932},  // its half-way point
      {false, "11897314953572317650857593266280071309", 37, 4932},
      {true, "1189731495357231765", 18, 4932},
      {false, "1", 0, 4932},
      {false, "2", 0, 4932},
      {false, "336210314311209350626", 20, -4932},  // the smallest normal
      {false, "336210314311209350625", 20, -4932},
      {false, "364519953188247460253", 20, -4951},  // the smallest denormal
      {false, "182259976594123730126", 20, -4951},  // half of it, and beyond
      {false, "182259976594123730127", 20, -4951},
      {false, "1", 0, -4999},
      {false, "18446744073709551615", 0, 0},  // 2^64 - 1
      {false, "18446744073709551616", 0, 0},
      {false, "18446744073709551617", 0, 0},
      {false, "184467440737095516175", 1, 0},
      {false, "36893488147419103231", 0, 0},
      {false, "36893488147419103233", 0, 0},
      {false, "1", 0, 27},
      {false, "1", 0, 28},
      {false, "1", 0, -28},
  };
  for (const TDecimalText& d : cases) {
    for (int i = 0; i < 8; ++i) Compare(d);
  }
}

// What FloatToStr prints is read back.
TEST_F(StrToFloatReference, PrintedTexts) {
  Start("texts printed by FloatToStr");
  for (int i = 0; i < 20000; ++i) {
    const int biased = 1 + static_cast<int>(random_() % 32766);
    const ext::Ext v = ext::FromBits(static_cast<std::uint16_t>(biased), random_() | (1ull << 63));
    const std::u16string text = FloatToStr(random_() % 2 == 0 ? v : -v);
    // Take the printed text apart without the conversion under test.
    TDecimalText d;
    std::size_t i_text = 0;
    if (text[0] == u'-') {
      d.Negative = true;
      ++i_text;
    }
    bool fraction = false;
    for (; i_text < text.size() && text[i_text] != u'E'; ++i_text) {
      if (text[i_text] == u'.') {
        fraction = true;
      } else {
        d.Digits += static_cast<char>(text[i_text]);
        if (fraction) ++d.FractionDigits;
      }
    }
    if (i_text < text.size()) {
      d.Exponent = std::stoi(std::string(text.begin() + static_cast<long>(i_text) + 1, text.end()));
    }
    Compare(d, text);
  }
}

// Up to 19 significant digits and a decimal exponent within +-27, the
// result is the correctly rounded value of the decimal.
TEST_F(StrToFloatReference, OrdinaryInputIsCorrectlyRounded) {
  Start("ordinary decimals against their correctly rounded value");
  for (int i = 0; i < 20000; ++i) {
    const int count = 1 + static_cast<int>(random_() % 19);
    TDecimalText d = RandomDecimal(0, count, static_cast<int>(random_() % 55) - 27);
    const int power = d.Exponent - d.FractionDigits;
    if (power < -27 || power > 27) continue;
    TExt exact = RoundDecimal(mpz_class(d.Digits, 10), power);
    exact.Negative = d.Negative;
    const std::u16string text = Render(d);
    ext::Ext actual = 0;
    const bool accepted = TryStrToFloat(text, actual);
    comparison_->Check(accepted && SameValue(ModelOf(actual), exact),
                       "'" + Ascii(text) + "': StrToFloat " + ExtHex(actual) + ", exact " +
                           Hex(ToLongDouble(exact)));
  }
}

}  // namespace
}  // namespace goniogrid::reference
