// Text to number: the accepted syntax, the value of each step, the error.
//
// Expected values marked "model" come from tests/numbers/derive_expected.py,
// an exact rational model of the extended type and of each conversion step;
// the others are exact by construction or checked against glibc's strtold,
// which rounds correctly.
#include "numbers/str_to_float.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "numbers/exception.h"
#include "test_support.h"

namespace goniogrid {
namespace {

using testing::DotParamTest;
using testing::DotTest;
using testing::Hex;
using testing::SeparatorGuard;

struct Accepted {
  std::u16string text;
  ext::Ext value;
};

void PrintTo(const Accepted& c, std::ostream* os) {
  *os << ::testing::PrintToString(c.text);
}

class StrToFloatTest : public DotTest {};

class StrToFloatAccepts : public DotParamTest<Accepted> {};

TEST_P(StrToFloatAccepts, GivesTheValue) {
  const Accepted& c = GetParam();
  EXPECT_EQ(Hex(StrToFloat(c.text)), Hex(c.value));
  ext::Ext value = -1.0_x;
  ASSERT_TRUE(TryStrToFloat(c.text, value));
  EXPECT_EQ(Hex(value), Hex(c.value));
}

constexpr ext::Ext kMax = std::numeric_limits<ext::Ext>::max();

INSTANTIATE_TEST_SUITE_P(
    Syntax, StrToFloatAccepts,
    ::testing::Values(Accepted{u" 12 ", 12.0_x}, Accepted{u"00012.50000", 12.5_x},
                      Accepted{u".", 0.0_x}, Accepted{u".5", 0.5_x}, Accepted{u"5.", 5.0_x},
                      Accepted{u"1e", 1.0_x}, Accepted{u"1e+", 1.0_x}, Accepted{u"1e-", 1.0_x},
                      Accepted{u"1e0000000000003", 1000.0_x}, Accepted{u".e1", 0.0_x},
                      Accepted{u"+7", 7.0_x}, Accepted{u"-12.5E+2", -1250.0_x},
                      Accepted{u"   3.25", 3.25_x}, Accepted{u"3.25     ", 3.25_x},
                      // model: 0.0025 rounded once, then negated
                      Accepted{u"   -2.5e-3  ", -0x1.47ae147ae147ae14p-9_x}));

INSTANTIATE_TEST_SUITE_P(
    Values, StrToFloatAccepts,
    ::testing::Values(
        // Up to 19 digits and |P| <= 27: one rounding (model = correct rounding).
        Accepted{u"2345.678", 0x1.2535b22d0e560418p+11_x},
        Accepted{u"0.1", 0x1.999999999999999ap-4_x},
        Accepted{u"0.00446917146444321", 0x1.24e44147ae14b626p-8_x},
        Accepted{u"6260000", 6260000.0_x},
        // 2^64 - 1 is the last integer the accumulation holds exactly.
        Accepted{u"18446744073709551615", 0x1.fffffffffffffffep+63_x},
        Accepted{u"18446744073709551616", 0x1p+64_x},
        // model: beyond 2^64 each N*10 and N+digit rounds
        Accepted{u"99999999999999999999", 0x1.5af1d78b58c4p+66_x},
        Accepted{u"12345678901234567890", 0x1.56a95319d63e15a4p+63_x},
        Accepted{u"1234567890123456789012345", 0x1.056e0f36a6443de2p+80_x},
        // model: 1 * 10^12 * 10^288, two roundings; the correctly rounded
        // value would end in ...ba5a.
        Accepted{u"1e300", 0x1.7e43c8800759ba58p+996_x},
        // model: 1 / 10^12 / 10^288; correctly rounded would end in ...8d94.
        Accepted{u"1e-300", 0x1.56e1fc2f8f358d96p-997_x},
        // model: exponent digits read while the value is below 500: 5, 50, 500
        Accepted{u"1e0000000000000000000000500", 0x1.f365fec9370d2baep+1660_x},
        // model: close to the top of the range
        Accepted{u"1E4932", 0x1.ae596552b8fded9ap+16383_x},
        // model: the roundings land on the largest finite value although the
        // exact text lies beyond its half-way point to the next power of two.
        Accepted{u"1.18973149535723176509e4932", kMax},
        // model: ends one unit below the largest value, where a single
        // rounding would give the largest value itself
        Accepted{u"1.18973149535723176502e4932", 0x1.fffffffffffffff8p+16383_x},
        // Underflow is silent: denormals and zero.
        Accepted{u"1E-4950", 0x1.8p-16444_x}, Accepted{u"1e-4951", 0.0_x},
        Accepted{u"1e-4999", 0.0_x}, Accepted{u"0e4999", 0.0_x}));

class StrToFloatRejects : public DotParamTest<std::u16string> {};

TEST_P(StrToFloatRejects, ThrowsAndTryFails) {
  const std::u16string& text = GetParam();
  EXPECT_THROW(StrToFloat(text), EConvertError);
  ext::Ext value = 0.0_x;
  EXPECT_FALSE(TryStrToFloat(text, value));
}

INSTANTIATE_TEST_SUITE_P(Syntax, StrToFloatRejects,
                         ::testing::Values(u"", u"   ", u"+", u"-", u"E5", u"e", u"1,5", u"1 000",
                                           u"0x10", u"INF", u"NAN", u"\t12", u"12\t", u"\u00A012",
                                           u"12\u00A0", u"\n12", u"- 1", u"1 e5", u"1e 5", u"1e5e5",
                                           u"1..2", u"1.2.3", u"++1", u"+-1", u"1e+-3", u"1e5.",
                                           u"1d5", u"12a", u"1'000",
                                           // Only the ASCII digits count.
                                           u"\u0661\u0662", u"\uFF11\uFF12"));

INSTANTIATE_TEST_SUITE_P(Range, StrToFloatRejects,
                         ::testing::Values(
                             // overflow of the scaling
                             u"1E4933", u"1e4999", u"-1E4933",
                             // an exponent digit left over (500 reached)
                             u"1E5000", u"0e5000", u"1e50000", u"0e00005000"));

TEST_F(StrToFloatTest, ExponentStopsReadingAtFiveHundred) {
  // "0e4999" reads all four digits: zero scaled stays zero.
  EXPECT_EQ(Hex(StrToFloat(u"0e4999")), Hex(0.0_x));
  EXPECT_EQ(Hex(StrToFloat(u"0e-4999")), Hex(0.0_x));
  // "0e5000" stops at 500 with a "0" left over; the value would be zero.
  EXPECT_THROW(StrToFloat(u"0e5000"), EConvertError);
  EXPECT_THROW(StrToFloat(u"0e-5000"), EConvertError);
  // Leading zeros keep the value below 500.
  EXPECT_EQ(Hex(StrToFloat(u"1e-00000000000000000004")), Hex(StrToFloat(u"1e-4")));
}

TEST_F(StrToFloatTest, ErrorMessageQuotesTheWholeText) {
  const std::u16string texts[] = {u"", u"  12,5 ", u"abc", u"\t1", u"двенадцать", u"1E5000"};
  for (const std::u16string& text : texts) {
    try {
      StrToFloat(text);
      ADD_FAILURE() << "accepted " << ::testing::PrintToString(text);
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), u"'" + text + u"' is not a valid floating point value");
    }
  }
}

TEST_F(StrToFloatTest, ErrorMessageInUtf8) {
  try {
    StrToFloat(u" Сто ");
    FAIL() << "accepted";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "' Сто ' is not a valid floating point value");
  }
}

TEST_F(StrToFloatTest, NegativeZero) {
  for (const std::u16string text : {u"-0", u"-.", u"-0.000", u"-0e10", u"-1e-4999", u" -. "}) {
    const ext::Ext v = StrToFloat(text);
    EXPECT_EQ(v, 0.0_x) << ::testing::PrintToString(text);
    EXPECT_TRUE(ext::signbit(v)) << ::testing::PrintToString(text);
  }
  for (const std::u16string text : {u"0", u"+0", u".", u"+.0e-7"}) {
    EXPECT_FALSE(ext::signbit(StrToFloat(text))) << ::testing::PrintToString(text);
  }
}

TEST(StrToFloatSeparator, CommaReplacesDot) {
  SeparatorGuard comma(u',');
  EXPECT_EQ(Hex(StrToFloat(u"1,5")), Hex(1.5_x));
  EXPECT_EQ(Hex(StrToFloat(u",25")), Hex(0.25_x));
  EXPECT_EQ(Hex(StrToFloat(u"-2,5E1")), Hex(-25.0_x));
  EXPECT_TRUE(ext::signbit(StrToFloat(u"-,")));
  EXPECT_THROW(StrToFloat(u"1.5"), EConvertError);
  EXPECT_THROW(StrToFloat(u"."), EConvertError);
  EXPECT_THROW(StrToFloat(u"1,5,5"), EConvertError);
}

TEST(StrToFloatSeparator, ReadAtEveryCall) {
  SeparatorGuard dot(u'.');
  EXPECT_EQ(Hex(StrToFloat(u"1.5")), Hex(1.5_x));
  FormatSettings.DecimalSeparator = u'\u066B';  // Arabic decimal separator
  EXPECT_EQ(Hex(StrToFloat(u"1\u066B5")), Hex(1.5_x));
  EXPECT_THROW(StrToFloat(u"1.5"), EConvertError);
  FormatSettings.DecimalSeparator = u'.';
  EXPECT_EQ(Hex(StrToFloat(u"1.5")), Hex(1.5_x));
}

TEST_F(StrToFloatTest, LongDigitStrings) {
  // model: 400 digits after the separator; the scaling by 10^-400 rounds
  // three times and ends one unit above the correctly rounded ...f1c4.
  std::u16string text = u"0.";
  for (int i = 0; i < 40; ++i) text += u"1234567890";
  EXPECT_EQ(Hex(StrToFloat(text)), Hex(0x1.f9add3746f65f1c6p-4_x));

  // Leading zeros leave N at zero however many there are.
  EXPECT_EQ(Hex(StrToFloat(std::u16string(5000, u'0') + u"1")), Hex(1.0_x));

  // 1 followed by 4932 zeros is 1E4932 (model); one zero more overflows
  // the accumulation.
  EXPECT_EQ(Hex(StrToFloat(u"1" + std::u16string(4932, u'0'))), Hex(0x1.ae596552b8fded9ap+16383_x));
  EXPECT_THROW(StrToFloat(u"1" + std::u16string(4933, u'0')), EConvertError);
  EXPECT_THROW(StrToFloat(std::u16string(5000, u'9')), EConvertError);

  // An overflowed accumulation is invalid even when the scaling by 10^-5200
  // alone would give zero.
  EXPECT_THROW(StrToFloat(u"." + std::u16string(5200, u'9')), EConvertError);
  // Without overflow, P <= -5120 gives zero, and the sign still applies.
  const ext::Ext tiny = StrToFloat(u"-." + std::u16string(5200, u'0') + u"1");
  EXPECT_EQ(tiny, 0.0_x);
  EXPECT_TRUE(ext::signbit(tiny));
}

// Once the accumulation has overflowed the text is rejected at once: the
// time to reject does not grow with the digits that follow. Each shape of
// text is timed at two lengths a thousand times apart (the best of a few
// runs, against the noise of a shared machine).
TEST_F(StrToFloatTest, RejectionAfterOverflowDoesNotReadTheRest) {
  const auto best_time = [](const std::u16string& text) {
    auto best = std::chrono::steady_clock::duration::max();
    for (int run = 0; run < 5; ++run) {
      ext::Ext value = 0;
      const auto start = std::chrono::steady_clock::now();
      const bool accepted = TryStrToFloat(text, value);
      best = std::min(best, std::chrono::steady_clock::now() - start);
      EXPECT_FALSE(accepted);
    }
    return best;
  };
  struct Shape {
    std::u16string head;
    char16_t digit;
    std::u16string tail;
  };
  const Shape shapes[] = {{u"", u'9', u""}, {u"-1", u'0', u""}, {u".", u'7', u""},
                          {u" 5", u'5', u"e-4999 "}, {u"", u'9', u"x"}};
  for (const Shape& shape : shapes) {
    const std::u16string short_text = shape.head + std::u16string(8000, shape.digit) + shape.tail;
    const std::u16string long_text =
        shape.head + std::u16string(8000000, shape.digit) + shape.tail;
    const auto short_time = best_time(short_text);
    const auto long_time = best_time(long_text);
    EXPECT_LT(long_time, 20 * short_time + std::chrono::milliseconds(1))
        << ::testing::PrintToString(shape.head) << " "
        << std::chrono::duration_cast<std::chrono::microseconds>(short_time).count() << " us, "
        << std::chrono::duration_cast<std::chrono::microseconds>(long_time).count() << " us";
  }
}

// For up to 19 significant digits and |P| <= 27 the result is the correctly
// rounded value, which glibc's strtold gives independently (on x86; elsewhere
// DecimalBits, tested against strtold on x86).
TEST_F(StrToFloatTest, OrdinaryInputIsCorrectlyRounded) {
  std::mt19937_64 random(20240521);
  for (int i = 0; i < 20000; ++i) {
    const int digits = 1 + int(random() % 19);
    std::string mantissa;
    for (int d = 0; d < digits; ++d) mantissa += char('0' + random() % 10);
    const int point = int(random() % (digits + 1));
    const int fraction = digits - point;
    // exponent chosen so that |exponent - fraction| <= 27
    const int exponent = int(random() % 55) - 27 + fraction;
    std::string text =
        mantissa.substr(0, point) + "." + mantissa.substr(point) + "e" + std::to_string(exponent);
    if (random() % 2) text = "-" + text;
    const std::u16string text16(text.begin(), text.end());
    ASSERT_EQ(Hex(StrToFloat(text16)), Hex(testing::CorrectlyRounded(text))) << text;
  }
}

}  // namespace
}  // namespace goniogrid
