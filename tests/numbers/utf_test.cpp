// UTF-8 <-> UTF-16 and the exception's two forms of its message.
#include "numbers/utf.h"

#include <gtest/gtest.h>

#include <string>

#include "numbers/exception.h"

namespace goniogrid {
namespace {

// Both directions are checked on one mixed string so every encoded length is covered, and an empty
// input must give an empty output.
TEST(Utf, RoundTripsEveryLength) {
  // 1, 2, 3 and 4 byte sequences: "a", "д", "€", U+1F600.
  const std::string utf8 = "a\xD0\xB4\xE2\x82\xAC\xF0\x9F\x98\x80";
  const std::u16string utf16 = u"a\u0434\u20AC\U0001F600";
  EXPECT_EQ(Utf8ToUtf16(utf8), utf16);
  EXPECT_EQ(Utf16ToUtf8(utf16), utf8);
  EXPECT_EQ(Utf16ToUtf8(u"Построить"), "Построить");
  EXPECT_EQ(Utf8ToUtf16(""), u"");
}

// Each malformed byte gets its own U+FFFD, not one per bad sequence, so a truncated sequence still
// lets the following ASCII letter through unchanged.
TEST(Utf, InvalidUtf8GivesOneReplacementPerByte) {
  struct Case {
    std::string in;
    std::u16string out;
  };
  const Case cases[] = {
      {"a\x80z", u"a\uFFFDz"},                            // lone continuation byte
      {"\xC0\xAF", u"\uFFFD\uFFFD"},                      // overlong "/"
      {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},            // overlong, three bytes
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
      {"\xE2\x82", u"\uFFFD\uFFFD"},                      // cut short at the end
      {"\xE2\x82z", u"\uFFFD\uFFFDz"},                    // cut short before a letter
      {"\xFF", u"\uFFFD"},
  };
  // The input is printed on failure because its raw bytes would otherwise be unreadable in the
  // message.
  for (const Case& c : cases) EXPECT_EQ(Utf8ToUtf16(c.in), c.out) << ::testing::PrintToString(c.in);
}

// A lone high, a lone low, a low before a high, and a high at the very end each become the
// three-byte UTF-8 form of U+FFFD.
TEST(Utf, UnpairedSurrogatesBecomeReplacement) {
  const std::u16string high = {u'a', char16_t(0xD83D), u'b'};
  const std::u16string low = {char16_t(0xDE00), u'c'};
  const std::u16string reversed = {char16_t(0xDE00), char16_t(0xD83D)};
  // The literal is split because a hex escape would otherwise swallow the following "b", which is
  // itself a hex digit.
  EXPECT_EQ(Utf16ToUtf8(high),
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(Utf16ToUtf8(low),
            "\xEF\xBF\xBD"
            "c");
  // In this order the two halves are no pair, so each is replaced separately.
  EXPECT_EQ(Utf16ToUtf8(reversed), "\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD83D))), "\xEF\xBF\xBD");
}

// The message must survive as UTF-16 and as UTF-8 through what(), including when what() is called
// through a base-class reference.
TEST(ExceptionMessage, KeptInBothForms) {
  const EConvertError e(u"'дв' is not a valid floating point value");
  EXPECT_EQ(e.Message(), u"'дв' is not a valid floating point value");
  EXPECT_STREQ(e.what(), "'дв' is not a valid floating point value");
  const Exception& base = e;
  EXPECT_STREQ(base.what(), "'дв' is not a valid floating point value");
}

}  // namespace
}  // namespace goniogrid
