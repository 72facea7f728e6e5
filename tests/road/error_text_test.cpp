#include "road/error_text.h"

#include <gtest/gtest.h>

namespace goniogrid::road {
namespace {

TEST(ErrorBoxTextTest, AppendsAPeriodAfterCharactersAboveIt) {
  struct Case {
    std::u16string in, out;
  };
  const Case cases[] = {
      {u"Floating point overflow", u"Floating point overflow."},
      {u"'abc' is not a valid floating point value", u"'abc' is not a valid floating point value."},
      {u"Знаменатель", u"Знаменатель."},
      {u"ends.", u"ends."},
      {u"ends!", u"ends!"},    // '!' is below '.'
      {u"ends -", u"ends -"},  // '-' is below '.'
      {u"ends/", u"ends/."},   // '/' is just above '.'
      {u"'' x '", u"'' x '"},  // quote is below '.'
      {u"", u""},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorBoxText(c.in), c.out);
}

// Only the code of the last code unit counts, whatever comes before it and
// whatever character it is: every code unit after "Message", the Cyrillic and
// the surrogate ranges included.
TEST(ErrorBoxTextTest, PeriodFollowsEveryLastCodeUnitAboveThePeriod) {
  for (char32_t c = 1; c <= 0xFFFF; ++c) {
    const std::u16string message = u"Message" + std::u16string(1, static_cast<char16_t>(c));
    const std::u16string expected = c > 0x2E ? message + u"." : message;
    ASSERT_EQ(ErrorBoxText(message), expected) << "code unit " << static_cast<unsigned>(c);
  }
  EXPECT_EQ(ErrorBoxText(u"."), u".");
  EXPECT_EQ(ErrorBoxText(u"/"), u"/.");
  EXPECT_EQ(ErrorBoxText(u"a.b"), u"a.b.");
}

// The first character is kept as it is, whatever its case; the rest is
// lowered; the name ends at its first ".".
TEST(ApplicationTitleTest, FileNameCutAtTheFirstDotFirstCharacterKept) {
  struct Case {
    std::u16string path, title;
  };
  const Case cases[] = {
      {u"/usr/bin/goniogrid", u"goniogrid"},
      {u"goniogrid", u"goniogrid"},
      {u"/tmp/Goniogrid.Test", u"Goniogrid"},
      {u"./out/GonioGrid.Release.exe", u"Goniogrid"},
      {u"GONIOGRID", u"Goniogrid"},
      {u"/opt/v1.2/ui_test", u"ui_test"},
      {u"/opt/v1.2/UI_TEST", u"Ui_test"},
      {u"/home/u/сетка.bin", u"сетка"},
      {u"/home/u/СЕТКА", u"Сетка"},
      {u"/home/u/ÉCOLE.x", u"École"},
      {u"/home/u/.hidden", u""},
      {u"", u""},
  };
  for (const Case& c : cases) EXPECT_EQ(ApplicationTitle(c.path), c.title);
}

// Only a quoted text longer than the limit is shortened, by its beginning and
// end around "…", never inside a character of two code units.
TEST(ErrorBoxTextTest, ShortensALongQuotedTextAroundAnEllipsis) {
  const std::u16string tail = u"' is not a valid floating point value";
  const std::u16string ten = u"0123456789";
  struct Case {
    std::u16string message, shown;
  };
  const Case cases[] = {
      {u"'" + ten + tail, u"'" + ten + tail + u"."},              // short: as it is
      {u"'" + ten + ten + tail, u"'" + ten + ten + tail + u"."},  // exactly the limit
      {u"'" + ten + ten + u"X" + tail, u"'" + ten + u"…" + u"123456789X" + tail + u"."},
      // a character of two code units at each cut is left out whole
      {u"'012345678\U0001F600abcdefgh\U0001F600012345678" + tail,
       u"'012345678…012345678" + tail + u"."},
      {u"Floating point overflow", u"Floating point overflow."},
      {u"", u""},
  };
  for (const Case& c : cases) EXPECT_EQ(ShortErrorBoxText(c.message, 20), c.shown);
}

}  // namespace
}  // namespace goniogrid::road
