// The page's downloads without a browser: the file texts cross to the page
// unchanged, and requests that are not boards are answered as faults.
#include <gtest/gtest.h>

#include <string>

#include "numbers/utf.h"
#include "web/engine.h"
#include "web/json.h"

namespace goniogrid::web {
namespace {

// The text of an answer {"text":"…"}, as UTF-8: what the page downloads.
std::string FileText(const std::string& answer) {
  // The answer is an object of one string: read as a request is read.
  const auto read = ReadRequest(answer);
  EXPECT_TRUE(read.has_value()) << answer.substr(0, 200);
  if (!read || read->size() != 1 || read->at(0).first != "text") return "<not a text: " + answer + ">";
  return Utf16ToUtf8(read->at(0).second);
}

TEST(Files, TheDefaultsTable) {
  StartEngine();
  const std::string csv = FileText(Answer(R"({"command":"csv"})"));
  // The header and the first point (of the curve of 23°: the curve of 24°
  // has none on the board), as goniogrid-cli --csv - writes them.
  EXPECT_EQ(csv.rfind("U;x_cm;y_cm;X_m;Y_m\n23;20.0238891601563;0.00446917146444321;6262002.389;4550000.447\n", 0), 0u)
      << csv.substr(0, 200);
  EXPECT_EQ(csv.back(), '\n');
  EXPECT_EQ(csv, FileText(Answer(R"({"command":"csv","xs":"6260000","scale":"10000"})")));
}

TEST(Files, TheBoardJsonKeepsItsUtf8AndLineEnd) {
  StartEngine();
  const std::string json = FileText(Answer(R"({"command":"json","scale":"0"})"));
  EXPECT_EQ(json, R"({"format":1,"lines":[["24","24"]],"error":"Floating point division by zero."})" "\n");
  const std::string bad = FileText(Answer(R"({"command":"json","xs":"\u043f\t"})"));
  EXPECT_EQ(bad, "{\"format\":1,\"lines\":[],\"error\":\"'п\\t' is not a valid floating point value.\"}\n");
}

TEST(Files, TheDxfOfTheDefaults) {
  StartEngine();
  const std::string dxf = FileText(Answer(R"({"command":"dxf"})"));
  EXPECT_EQ(dxf.rfind("  0\nSECTION\n  2\nHEADER\n", 0), 0u) << dxf.substr(0, 100);
  EXPECT_NE(dxf.find("\nGRID_CURVES\n"), std::string::npos);
  EXPECT_EQ(dxf.substr(dxf.size() - 8), "  0\nEOF\n");
}

TEST(Files, AFailedBuildGivesTheErrorBoxText) {
  StartEngine();
  for (const char* command : {"csv", "dxf"})
    EXPECT_EQ(Answer(std::string(R"({"command":")") + command + R"(","scale":"0"})"),
              R"({"error":"Floating point division by zero."})")
        << command;
}

TEST(Files, UnknownKeysAreFaults) {
  for (const char* command : {"csv", "dxf", "json"})
    EXPECT_EQ(Answer(std::string(R"({"command":")") + command + R"(","xc":"1"})"),
              std::string(R"({"fault":")") + command + R"(: unknown key \"xc\""})");
}

}  // namespace
}  // namespace goniogrid::web
