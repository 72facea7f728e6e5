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

}  // namespace
}  // namespace goniogrid::road
