#include "survey/angle_text.h"

#include <gtest/gtest.h>

#include "plot/fixed_text.h"
#include "tests/ext_support.h"

namespace goniogrid::survey {
namespace {

TEST(ParseAngleTest, DegreesOrDegreesMinutesSeconds) {
  // The values by hand: 15.5' = 0.258333…°, 15'30" = 930" = 0.258333…°.
  struct Case {
    std::u16string_view text;
    ext::Ext degrees;
  };
  const Case cases[] = {
      {u"32", 32},
      {u"32.5", 32.5_x},
      {u".5", 0.5_x},
      {u"7.", 7},
      {u"  32.25\t", 32.25_x},
      {u"32°15.5'", 32 + 15.5_x / 60},
      {u"32° 15.5′", 32 + 15.5_x / 60},
      {u"32 15 30", 32 + 15 / 60.0_x + 30 / 3600.0_x},
      {u"32°15'30\"", 32 + 15 / 60.0_x + 30 / 3600.0_x},
      {u"32°15′30″", 32 + 15 / 60.0_x + 30 / 3600.0_x},
      {u"32º15’30”", 32 + 15 / 60.0_x + 30 / 3600.0_x},
      {u"32°15'30''", 32 + 15 / 60.0_x + 30 / 3600.0_x},
      {u"32d15m30.5s", 32 + 15 / 60.0_x + 30.5_x / 3600},
      {u"32 15.25", 32 + 15.25_x / 60},
      {u"32° 30\"", 32 + 30 / 3600.0_x},  // minutes left out
      {u"1'", 1 / 60.0_x},
      {u"1′", 1 / 60.0_x},
      {u"90'", 1.5_x},  // minutes alone may pass 60
      {u"30\"", 30 / 3600.0_x},
      {u"15' 30", 15 / 60.0_x + 30 / 3600.0_x},
      {u"-5", -5},
      {u"−1 30", -1.5_x},
      {u"+2", 2},
      {u"0", 0},
      {u"359 59 59.9", 359 + 59 / 60.0_x + 59.9_x / 3600},
  };
  for (const Case& c : cases) {
    const auto value = ParseAngle(c.text);
    ASSERT_TRUE(value) << std::string(c.text.begin(), c.text.end());
    EXPECT_EXT_NEAR(*value, c.degrees, 1e-15) << std::string(c.text.begin(), c.text.end());
  }
}

TEST(ParseAngleTest, TextThatIsNotAnAngle) {
  const std::u16string_view texts[] = {
      u"",           u"   ",     u"abc",      u"32x",         u"x32",
      u"32,5",       u"3 2 1 0", u"32°60'",   u"32 15 60",    u"32.5 15",
      u"32 15.5 30", u"15' 32°", u"30\" 15'", u"32°°",        u"32'°",
      u"°",          u"-",       u"32 - 5",   u"1e5",         u"32°15'30\"x",
      u".",          u"32..5",   u"32 .",     u"32°15'30\"1", u"32\u00B015\u00B0",
  };
  for (const std::u16string_view text : texts)
    EXPECT_FALSE(ParseAngle(text)) << std::string(text.begin(), text.end());
}

// The rule a text breaks, the first one met reading it: a text that is no
// angle at all, then the count of numbers, then, number by number, the
// order of the units, a fraction before the last number, and minutes or
// seconds of 60 or more.
TEST(ReadAngleTextTest, TellsTheRuleBroken) {
  struct TCase {
    std::u16string_view text;
    TAngleProblem problem;
  };
  const TCase cases[] = {
      {u"115 56.0", TAngleProblem::None},
      {u"115 61", TAngleProblem::Minutes},
      {u"32°60'", TAngleProblem::Minutes},
      {u"32 15 60", TAngleProblem::Seconds},
      {u"32 15 60.5", TAngleProblem::Seconds},
      {u"32.5 15", TAngleProblem::EarlyFraction},
      {u"32 15.5 30", TAngleProblem::EarlyFraction},
      {u"15' 32°", TAngleProblem::UnitOrder},
      {u"30\" 15'", TAngleProblem::UnitOrder},
      {u"32\u00B015\u00B0", TAngleProblem::UnitOrder},
      {u"3 2 1 0", TAngleProblem::TooManyNumbers},
      {u"", TAngleProblem::NotAngle},
      {u"abc", TAngleProblem::NotAngle},
      {u"32,5", TAngleProblem::NotAngle},
      {u"1e5", TAngleProblem::NotAngle},
      {u"-", TAngleProblem::NotAngle},
      // 61 minutes of a bare number of minutes is no rule broken: 1°01′.
      {u"61'", TAngleProblem::None},
  };
  for (const TCase& c : cases) {
    const TAngleRead read = ReadAngleText(c.text);
    EXPECT_EQ(read.Problem, c.problem) << std::string(c.text.begin(), c.text.end());
    EXPECT_EQ(read.Degrees.has_value(), c.problem == TAngleProblem::None);
    EXPECT_EQ(read.Degrees, ParseAngle(c.text));
  }
  EXPECT_EQ(ReadAngleText(u"61'").Degrees, ext::Ext(61) / 60);
}

TEST(DmsTextTest, RoundsTheLastDecimalOfTheSecondAndCarries) {
  struct Case {
    ext::Ext degrees;
    int decimals;
    std::u16string_view text;
  };
  const Case cases[] = {
      {32 + 15 / 60.0_x + 30 / 3600.0_x, 1, u"32°15′30.0″"},
      {32.5_x, 0, u"32°30′00″"},
      {1 / 60.0_x, 1, u"0°01′00.0″"},
      {32.99999999_x, 1, u"33°00′00.0″"},  // 59.99996″ rounds up through the minutes
      {-(1 + 2 / 60.0_x + 3.25_x / 3600), 2, u"-1°02′03.25″"},
      {0.0000001_x, 1, u"0°00′00.0″"},
      {-0.0000001_x, 1, u"0°00′00.0″"},
      {179.5_x, 3, u"179°30′00.000″"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DmsText(c.degrees, c.decimals), c.text) << static_cast<double>(c.degrees);
}

// The report's numbers go through plot/fixed_text.h.
TEST(FixedTextTest, FixedDecimalsWithoutNegativeZero) {
  EXPECT_EQ(plot::FixedText(6262345.12345_x, 3), "6262345.123");
  EXPECT_EQ(plot::FixedText(-0.001_x, 2), "0.00");
  EXPECT_EQ(plot::FixedText(-1.5_x, 1), "-1.5");
  EXPECT_EQ(plot::FixedText(2, 0), "2");
}

}  // namespace
}  // namespace goniogrid::survey
