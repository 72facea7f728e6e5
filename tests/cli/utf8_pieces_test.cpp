// The UTF-8 of goniogrid-cli's output turned into UTF-16 for the Windows
// console, piece by piece as the bytes arrive.
#include <gtest/gtest.h>

#include <string>

#include "cli/windows_console.h"

namespace goniogrid::cli {
namespace {

TEST(Utf8Pieces, WholeCharactersOfEveryLength) {
  std::string pending;
  // "x Ж € 𝄞": one, two, three and four bytes.
  EXPECT_EQ(TakeUtf8(pending, "x \xD0\x96 \xE2\x82\xAC \xF0\x9D\x84\x9E"),
            std::u16string(u"x \u0416 \u20AC \xD834\xDD1E"));
  EXPECT_TRUE(pending.empty());
}

TEST(Utf8Pieces, CharacterCutBetweenPiecesIsKeptForTheNext) {
  // "Начальный" cut after every possible byte: the two halves together give
  // the whole word, nothing lost, nothing doubled.
  const std::string word = "\xD0\x9D\xD0\xB0\xD1\x87\xD0\xB0\xD0\xBB\xD1\x8C\xD0\xBD\xD1\x8B\xD0\xB9";
  for (size_t cut = 0; cut <= word.size(); ++cut) {
    std::string pending;
    std::u16string text = TakeUtf8(pending, word.substr(0, cut));
    EXPECT_EQ(pending.size(), cut % 2) << cut;
    text += TakeUtf8(pending, word.substr(cut));
    EXPECT_EQ(text, u"Начальный") << cut;
    EXPECT_TRUE(pending.empty());
  }
  // The four bytes of 𝄞 arriving one at a time.
  std::string pending;
  std::u16string text;
  for (const char byte : std::string("\xF0\x9D\x84\x9E")) text += TakeUtf8(pending, std::string(1, byte));
  EXPECT_EQ(text, u"\xD834\xDD1E");
}

TEST(Utf8Pieces, BytesThatBeginNoCharacter) {
  const struct {
    const char* bytes;
    std::u16string text;
  } cases[] = {
      {"a\x80z", u"a\uFFFDz"},            // a lone continuation byte
      {"\xFF!", u"\uFFFD!"},              // never in UTF-8
      {"\xD0z", u"\uFFFDz"},              // a lead byte without its follower
      {"\xE2\x82z", u"\uFFFDz"},          // three bytes cut short
  };
  for (const auto& c : cases) {
    std::string pending;
    EXPECT_EQ(TakeUtf8(pending, c.bytes), c.text) << c.bytes;
    EXPECT_TRUE(pending.empty()) << c.bytes;
  }
}

}  // namespace
}  // namespace goniogrid::cli
