// The board's JSON line: its strings as nlohmann-json writes them (the
// command line's JSON before this writer), and the line of a completed and
// of a failed build.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "formats/board_json.h"
#include "numbers/format_settings.h"
#include "numbers/utf.h"
#include "road/fields.h"

namespace goniogrid::formats {
namespace {

std::string Nlohmann(std::u16string_view text) {
  return nlohmann::json(Utf16ToUtf8(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

TEST(JsonString, WritesWhatNlohmannWrites) {
  for (const std::u16string_view text :
       {u"", u"24", u"a\"b\\c/d", u"\b\t\n\f\r\x01\x1F\x7F", u"Floating point division by zero.",
        u"'4550000,0' is not a valid floating point value.", u"Начальный угол 24 — ×°",
        u"\xD800 \xDC00 x\xD83D", u"😀"})
    EXPECT_EQ(JsonString(text), Nlohmann(text)) << Utf16ToUtf8(text);
  // Random texts of every kind of code unit: controls, ASCII, Cyrillic,
  // surrogates paired and alone.
  std::mt19937 random(7);
  const char16_t pool[] = {0x00, 0x08, 0x0A, 0x1B, 0x1F, u' ', u'"', u'\\', u'/', u'7', u'.', 0x7F,
                           0x80, 0x416, 0x2026, 0xD83D, 0xDE00, 0xDBFF, 0xDC00, 0xFFFD, 0xFFFF};
  for (int i = 0; i < 2000; ++i) {
    std::u16string text;
    const int length = static_cast<int>(random() % 12);
    for (int k = 0; k < length; ++k) text += pool[random() % std::size(pool)];
    ASSERT_EQ(JsonString(text), Nlohmann(text)) << "case " << i;
  }
}

TEST(BoardJson, TheLineOfACompletedAndOfAFailedBuild) {
  FormatSettings.DecimalSeparator = u'.';
  const std::string line = BoardJson(road::DefaultFieldTexts());
  EXPECT_EQ(line.rfind(R"({"lines":[["24","24"],["20.0238891601563","0.00446917146444321"],)", 0), 0u);
  const std::string end = R"(["15","15"]],"start":"24","end":"14"})" "\n";
  ASSERT_GT(line.size(), end.size());
  EXPECT_EQ(line.substr(line.size() - end.size()), end);

  road::TFieldTexts fields = road::DefaultFieldTexts();
  fields[road::TField::Scale] = u"0";
  EXPECT_EQ(BoardJson(fields),
            R"({"lines":[["24","24"]],"error":"Floating point division by zero."})" "\n");
  fields = road::DefaultFieldTexts();
  fields[road::TField::Yw] = u"4550000\t\"п\"";
  EXPECT_EQ(BoardJson(fields),
            "{\"lines\":[],\"error\":\"'4550000\\t\\\"п\\\"' is not a valid floating point value.\"}\n");
}

}  // namespace
}  // namespace goniogrid::formats
