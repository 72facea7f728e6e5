// The page's SVG sheet natively: the engine's "svg" answer is byte for byte
// goniogrid-cli's --svg file on boards that reach every part of the sheet
// (one family and two, base points on and off the sheet, edges given the
// wrong way round, upright edge texts, a dense grid), and goniogrid-cli fix
// --svg's with a fix (P on the board, in the margin and off the sheet, near
// the danger circle, the note under the margin text and on the title's
// line); and the table of the sheets' font reads as it is kept.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "web/engine.h"
#include "web/picture.h"
#include "web/sheet_font.h"

namespace goniogrid::web {
namespace {

// What a command prints on its standard output; none when it fails.
std::optional<std::string> Output(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string out;
  char buffer[1 << 14];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  const int status = pclose(pipe);
  if (status != 0) return std::nullopt;
  return out;
}

struct TBoard {
  const char* Name;
  std::vector<std::pair<std::string, std::string>> Fields;
  // The second family's mark C, or none.
  const char* Xc = nullptr;
  const char* Yc = nullptr;
};

std::string Request(const std::vector<std::pair<std::string, std::string>>& fields) {
  nlohmann::json request = nlohmann::json::object();
  for (const auto& [key, value] : fields) request[key] = value;
  return request.dump();
}

std::string Options(const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string options;
  for (const auto& [key, value] : fields) options += " --" + key + "=" + value;
  return options;
}

// The engine's file of the board as the page asks for it: B–C built first
// and laid over, as goniogrid-cli --xc --yc draws them.
std::string PageSvg(const TBoard& board) {
  ForgetPicture();
  if (board.Xc) {
    auto second = board.Fields;
    std::string xb = "6254000", yb = "4545000";
    for (const auto& [key, value] : board.Fields) {
      if (key == "xb") xb = value;
      if (key == "yb") yb = value;
    }
    second.push_back({"xa", xb});
    second.push_back({"ya", yb});
    second.push_back({"xb", board.Xc});
    second.push_back({"yb", board.Yc});
    // The last of a key is the one the build takes.
    std::vector<std::pair<std::string, std::string>> kept;
    for (const auto& field : second) {
      std::erase_if(kept, [&](const auto& k) { return k.first == field.first; });
      kept.push_back(field);
    }
    Answer(Request(kept));
  }
  Answer(Request(board.Fields));
  const auto answer = nlohmann::json::parse(Answer(R"({"command":"svg","overlay":"1"})"));
  return answer.value("text", answer.dump());
}

TEST(SheetSvg, IsTheFileGoniogridCliWrites) {
  const TBoard boards[] = {
      {"the defaults", {}},
      {"two families", {}, "6257000", "4570000"},
      {"two families, C west of the board", {}, "6262000", "4530000"},
      {"base points on the sheet",
       {{"xa", "6259500"}, {"ya", "4549000"}, {"xb", "6259000"}, {"yb", "4551000"}}},
      {"the edges the wrong way round", {{"xs", "6265000"}, {"xn", "6260000"}}},
      {"a narrow, tall board at 1:25000",
       {{"yw", "4550000"}, {"ye", "4551500"}, {"xn", "6275000"}, {"scale", "25000"}}},
      {"a dense grid",
       {{"xs", "6256000"}, {"xn", "6258000"}, {"yw", "4541000"}, {"ye", "4544000"},
        {"scale", "5000"}}},
  };
  const std::string cli = GONIOGRID_CLI;
  if (!Output(cli + " --svg - > /dev/null")) GTEST_SKIP() << cli << " writes no SVG here";
  for (const TBoard& board : boards) {
    std::string options = Options(board.Fields);
    if (board.Xc) options += std::string(" --xc=") + board.Xc + " --yc=" + board.Yc;
    const auto want = Output(cli + options + " --svg -");
    ASSERT_TRUE(want.has_value()) << board.Name;
    const std::string have = PageSvg(board);
    size_t at = 0;
    while (at < have.size() && at < want->size() && have[at] == (*want)[at]) ++at;
    EXPECT_EQ(have, *want) << board.Name << ": first difference at byte " << at << ": "
                           << have.substr(at > 80 ? at - 80 : 0, 200) << "\n  goniogrid-cli: "
                           << want->substr(at > 80 ? at - 80 : 0, 200);
  }
}

// The bytes of a file; none when there is none.
std::optional<std::string> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string FirstDifference(const std::string& have, const std::string& want) {
  size_t at = 0;
  while (at < have.size() && at < want.size() && have[at] == want[at]) ++at;
  return "first difference at byte " + std::to_string(at) + ": " +
         have.substr(at > 80 ? at - 80 : 0, 200) + "\n  goniogrid-cli: " +
         want.substr(at > 80 ? at - 80 : 0, 200);
}

// A word for the shell, whatever quotes it holds.
std::string ShellWord(const std::string& word) {
  std::string quoted = "'";
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

struct TFixCase {
  const char* Name;
  // The board's fields and the fix's texts, as the page's request and as
  // goniogrid-cli fix's options.
  std::vector<std::pair<std::string, std::string>> Keys;
  // What the sheet shows of it.
  bool Ellipse;
  const char* Note;
};

TEST(SheetSvg, WithAFixIsTheFileGoniogridCliFixWrites) {
  const TFixCase cases[] = {
      {"the README's worked example",
       {{"xc", "6257000"}, {"yc", "4570000"}, {"alpha", "17°49.8'"}, {"beta", "115 56.0"}},
       true, "место по засечке, эллипс ошибок ×10"},
      // 1 cm south of the board, in the sheet's margin.
      {"P off the board, in the margin",
       {{"xc", "6257000"}, {"yc", "4570000"}, {"alpha", "15.756191"}, {"beta", "133.910427"}},
       true, "место по засечке, эллипс ошибок ×10"},
      // 15 cm south of the board: beyond the sheet, only the circles.
      {"P off the sheet",
       {{"xc", "6257000"}, {"yc", "4570000"}, {"alpha", "14.289265"}, {"beta", "145.599795"}},
       false, nullptr},
      // The circles cross under 10° and the danger circle runs over the
      // board; the note stands on the title's line.
      {"near the danger circle",
       {{"xc", "6257500"}, {"yc", "4552500"}, {"alpha", "14.639912"}, {"beta", "30.018367"}},
       true, "место по засечке, эллипс ошибок ×2"},
      {"a smaller scale and σ of 30″",
       {{"scale", "25000"}, {"xc", "6257000"}, {"yc", "4570000"}, {"alpha", "20.282559"},
        {"beta", "106.164499"}, {"sigma", "30\""}},
       true, "место по засечке, эллипс ошибок ×50"},
  };
  const std::string cli = GONIOGRID_CLI;
  if (!Output(cli + " --svg - > /dev/null")) GTEST_SKIP() << cli << " writes no SVG here";
  char folder[] = "/tmp/goniogrid-sheet-svg-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string file = std::string(folder) + "/fix.svg";
  for (const TFixCase& fix : cases) {
    std::string options;
    for (const auto& [key, value] : fix.Keys) options += " " + ShellWord("--" + key + "=" + value);
    ASSERT_TRUE(Output(cli + " fix" + options + " --svg " + file + " > /dev/null")) << fix.Name;
    const auto want = FileBytes(file);
    ASSERT_TRUE(want.has_value()) << fix.Name;
    std::remove(file.c_str());

    // The grid built as the page builds it, then its sheet with the fix.
    ForgetPicture();
    std::vector<std::pair<std::string, std::string>> board;
    for (const auto& [key, value] : fix.Keys)
      if (key == "scale") board.push_back({key, value});
    Answer(Request(board));
    auto request = fix.Keys;
    request.push_back({"command", "svg"});
    const auto answer = nlohmann::json::parse(Answer(Request(request)));
    const std::string have = answer.value("text", answer.dump());
    EXPECT_EQ(have, *want) << fix.Name << ": " << FirstDifference(have, *want);
    // What is drawn, read from goniogrid-cli's file: the test's cases
    // reach what they say.
    EXPECT_EQ(want->find("<ellipse") != std::string::npos, fix.Ellipse) << fix.Name;
    if (fix.Note) {
      EXPECT_NE(want->find(fix.Note), std::string::npos) << fix.Name;
    }
  }
  rmdir(folder);
}

TEST(SheetSvg, AFixThatCannotBeDrawnIsRefusedWithItsMessage) {
  ForgetPicture();
  Answer("{}");
  const auto error = [](const std::string& request) {
    return nlohmann::json::parse(Answer(request)).value("error", "");
  };
  // Bad input and a fix refused: goniogrid-cli fix writes no file either.
  EXPECT_EQ(error(R"({"command":"svg","xc":"6257000","yc":"4570000","alpha":"abc","beta":"40"})"),
            "Поле «α»: не угол (пример: 32.5, 32°15.5', 32 15 30)");
  // P on the circle through A, B and C.
  EXPECT_EQ(error(R"({"command":"svg","xc":"6257500","yc":"4552500","alpha":"13.7070","beta":"22.6199"})"),
            "Точка близка к опасной окружности: засечка ненадёжна (окружности пересекаются под "
            "углом 0.000°, меньше 1°)");
  // C level with the north edge: the family B–C cannot be built.
  EXPECT_EQ(error(R"({"command":"svg","xc":"6265000","yc":"4570000","alpha":"30","beta":"60"})")
                .rfind("the family B-C (from B to C) cannot be built: ", 0),
            0u);
  EXPECT_EQ(nlohmann::json::parse(Answer(R"({"command":"svg","bogus":"1"})")).value("fault", ""),
            "svg: unknown key \"bogus\"");
}

TEST(SheetSvg, AnswersEmptyBeforeARunAndTheWindowsTextForASheetTooLarge) {
  ForgetPicture();
  EXPECT_EQ(Answer(R"({"command":"svg"})"), R"({"empty":true})");
  // A board of 10^15 m north to south: 10^13 map centimetres.
  Answer(R"({"xn":"1e15"})");
  EXPECT_EQ(nlohmann::json::parse(Answer(R"({"command":"svg"})")).value("error", ""),
            "Чертёж в масштабе невозможен: лист слишком велик");
}

// The table's lengths against what the sheets' font is: DejaVu Sans's
// advance of "0" is 0.63623 em (1303 of its 2048 units), the same for every
// digit, its ascent above its descent; within a script the pair "AV" is
// kerned closer; a Latin letter after a Cyrillic run is never kerned with it.
TEST(SheetFont, TableReadsAsTheFontIs) {
  for (const double points : {6.5, 9.0, 10.0}) {
    const TSheetFontSize* size = TSheetFont::Find(points);
    ASSERT_NE(size, nullptr) << points;
    const TSheetFont font(*size);
    EXPECT_NEAR(font.CharAdvance(u'0'), points * 1303 / 2048, 0.5) << points;
    for (const char16_t digit : std::u16string_view(u"123456789"))
      EXPECT_EQ(font.CharAdvance(digit), font.CharAdvance(u'0')) << points;
    EXPECT_GT(font.Ascent(), font.Descent());
    EXPECT_LT(font.Advance(u"AV"), font.Advance(u"A") + font.Advance(u"V")) << points;
    EXPECT_EQ(font.Advance(u"ЖAV"), font.Advance(u"Ж") + font.Advance(u"AV")) << points;
    // Not in the table: as "0".
    EXPECT_EQ(font.CharAdvance(u'\u4E00'), font.CharAdvance(u'0'));
  }
  EXPECT_EQ(TSheetFont::Find(8), nullptr);
  using Runs = std::vector<size_t>;
  EXPECT_EQ(TSheetFont::Runs(u"10 000"), Runs({0}));
  EXPECT_EQ(TSheetFont::Runs(u"Левый пункт A: X 1     Правый"), Runs({0, 12, 23}));
  EXPECT_EQ(TSheetFont::Runs(u"(24°) A–B: ЖX"), Runs({0, 11, 12}));
}

}  // namespace
}  // namespace goniogrid::web
