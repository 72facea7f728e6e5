// The page's engine without a browser: its reading of requests, the texts
// it writes back, and its answers to requests that are not builds.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "web/engine.h"
#include "web/json.h"

namespace goniogrid::web {
namespace {

TEST(ReadRequest, TakesObjectsOfStringsWithTheirEscapesAndUtf8) {
  const struct {
    const char* json;
    TRequest expected;
  } cases[] = {
      {R"({})", {}},
      {R"( { "xs" : "1" , "scale":"" } )", {{"xs", u"1"}, {"scale", u""}}},
      {R"({"xs":"\"\\\/\b\f\n\r\t"})", {{"xs", u"\"\\/\b\f\n\r\t"}}},
      // Escapes are code units: a lone surrogate stays one.
      {R"({"xs":"\u0041\u043f\ud800x\uD83D\uDE00"})", {{"xs", u"Aп\xD800x😀"}}},
      {"{\"xs\":\"\xD0\xBF\xF0\x9F\x98\x80\"}", {{"xs", u"п😀"}}},
  };
  for (const auto& c : cases) {
    const std::optional<TRequest> got = ReadRequest(c.json);
    // ASSERT stops at the first refused case, so *got is never read empty.
    ASSERT_TRUE(got.has_value()) << c.json;
    EXPECT_EQ(*got, c.expected) << c.json;
  }
}

TEST(ReadRequest, RefusesWhatIsNotAnObjectOfStrings) {
  for (const char* json : {"", "[]", R"({"xs":1})", R"({"xs":"1",})", R"({"xs":"1"} x)",
                           R"({"xs":"1","xs":"2"})", R"({"xs":"\u12"})", R"({"xs":"\q"})",
                           "{\"xs\":\"\x01\"}", R"({"xs":"1)", "{\"xs\":\"\xBF\"}", R"({xs:"1"})"})
    EXPECT_FALSE(ReadRequest(json).has_value()) << json;
}

TEST(Quoted, WritesAsciiWithEveryOtherCodeUnitEscaped) {
  EXPECT_EQ(Quoted(u"a\"b\\c"), R"("a\"b\\c")");
  EXPECT_EQ(Quoted(u"Начальный 24"), R"("\u041d\u0430\u0447\u0430\u043b\u044c\u043d\u044b\u0439 24")");
  EXPECT_EQ(Quoted(u"\n\x7F\xD800😀"), R"("\u000a\u007f\ud800\ud83d\ude00")");
  // What is written is read back unchanged.
  const std::u16string text = u"x\xDC00\"\\\t п😀";
  EXPECT_EQ(ReadRequest("{\"k\":" + Quoted(text) + "}")->at(0).second, text);
}

// Equal answers for the empty request and for build with scale 10000 show these are the defaults;
// rfind at 0 tests the prefix.
TEST(Answer, BuildsWithTheDefaultsForAbsentKeys) {
  StartEngine();
  const std::string answer = Answer(R"({"command":"build","scale":"10000"})");
  EXPECT_EQ(answer, Answer("{}"));
  EXPECT_EQ(answer.rfind(R"({"lines":[["24","24"],["20.0238891601563","0.00446917146444321"],)", 0), 0u);
  const std::string end =
      R"(["15","15"]],"captions":["\u041d\u0430\u0447\u0430\u043b\u044c\u043d\u044b\u0439 \u0443\u0433\u043e\u043b 24",)"
      R"("\u041a\u043e\u043d\u0435\u0447\u043d\u044b\u0439 \u0443\u0433\u043e\u043b 14"]})";
  // Keeps substr from throwing on a short answer.
  ASSERT_GE(answer.size(), end.size());
  EXPECT_EQ(answer.substr(answer.size() - end.size()), end);
}

TEST(Answer, FailuresGiveTheLinesSoFarAndTheErrorBoxText) {
  StartEngine();
  EXPECT_EQ(Answer(R"({"scale":"0"})"),
            R"({"lines":[["24","24"]],"error":"Floating point division by zero.",)"
            R"("shown":"Floating point division by zero."})");
  // The value is 250 sevens and an x. The error quotes it whole, while the shown text keeps the
  // first 100 sevens, an ellipsis for the middle 51, then the last 99 with the x.
  const std::string long_text(250, '7');
  const std::string answer = Answer(R"({"xs":")" + long_text + R"(x"})");
  EXPECT_NE(answer.find(R"("error":"')" + long_text + R"(x' is not a valid floating point value.")"),
            std::string::npos);
  EXPECT_NE(answer.find(R"("shown":"')" + std::string(100, '7') + R"(\u2026)" + std::string(99, '7') +
                        R"(x' is not a valid floating point value."})"),
            std::string::npos);
}

// The last case shows keys are matched with their case.
TEST(Answer, FaultsForRequestsThatAreNotCommands) {
  const struct {
    const char* request;
    const char* fault;
  } cases[] = {
      {R"({"xs":1})", R"({"fault":"the request is not a JSON object of strings"})"},
      {R"({"command":"print"})", R"({"fault":"unknown command"})"},
      {R"({"Xs":"1"})", R"({"fault":"build: unknown key \"Xs\""})"},
  };
  for (const auto& c : cases) EXPECT_EQ(Answer(c.request), c.fault) << c.request;
}

}  // namespace
}  // namespace goniogrid::web
