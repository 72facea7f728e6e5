// The page's picture without a browser: the font it is handed, and the
// picture of a build as the engine answers it.
#include <gtest/gtest.h>

#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "web/engine.h"
#include "web/page_font.h"
#include "web/picture.h"

namespace goniogrid::web {
namespace {

TEST(PageFont, SumsTheAdvancesOfItsCharactersAndElidesWithAnEllipsis) {
  const auto font = TPageFont::Read(u"01.\u2026x", u"6 5 2.5 9 4", u"12 9.5 2.5 14 15 6");
  ASSERT_TRUE(font.has_value());
  EXPECT_EQ(font->Advance(u"10.1"), 5 + 6 + 2.5 + 5);
  // A character not measured advances as "0".
  EXPECT_EQ(font->CharAdvance(u'Я'), 6);
  EXPECT_EQ(font->Size(), 12);
  EXPECT_EQ(font->Ascent(), 9.5);
  EXPECT_EQ(font->Descent(), 2.5);
  EXPECT_EQ(font->Height(), 14);
  EXPECT_EQ(font->LineSpacing(), 15);
  EXPECT_EQ(font->XHeight(), 6);
  EXPECT_EQ(font->Elided(u"1010", 22), u"1010");
  EXPECT_EQ(font->Elided(u"1010", 21.9), u"10\u2026");
  EXPECT_EQ(font->Elided(u"1010", 9), u"\u2026");
  EXPECT_EQ(font->Elided(u"1010", 8), u"");
}

TEST(PageFont, RefusesAdvancesOrMetricsThatAreNotAsTold) {
  const struct {
    const char16_t* chars;
    const char16_t* advances;
    const char16_t* metrics;
  } cases[] = {
      {u"01", u"6", u"12 9 3 14 15 6"},        // an advance missing
      {u"01", u"6 5 4", u"12 9 3 14 15 6"},    // one too many
      {u"01", u"6 -5", u"12 9 3 14 15 6"},     // negative
      {u"01", u"6 5x", u"12 9 3 14 15 6"},     // not a number
      {u"01", u"6 inf", u"12 9 3 14 15 6"},    // not finite
      {u"01", u"6 5", u"12 9 3 14 15"},        // a metric missing
      {u"01", u"6 5", u"0 9 3 14 15 6"},       // no size
  };
  for (const auto& c : cases)
    EXPECT_FALSE(TPageFont::Read(c.chars, c.advances, c.metrics).has_value());
}

// A font of fixed advances, as the page hands one over.
const char* kFont =
    R"({"command":"font","family":"DejaVu Sans","chars":"0123456789.-E+\u00b0ABCDP ",)"
    R"("label":"7 7 7 7 7 7 7 7 7 7 3.5 4 6.5 9 5 8 8 8 8.5 7 4",)"
    R"("labelMetrics":"12 11 3 14 14 6.5",)"
    R"("small":"6 6 6 6 6 6 6 6 6 6 3 3.5 5.5 7.5 4 7 7 7 7 6 3.5",)"
    R"("smallMetrics":"10 9.5 2.5 12 12 5.5",)"
    R"("sheetLabel":"7 7 7 7 7 7 7 7 7 7 3.5 4 6.5 9 5 8 8 8 8.5 7 4",)"
    R"("sheetLabelMetrics":"12 11 3 14 14 6.5",)"
    R"("sheetSmall":"5 5 5 5 5 5 5 5 5 5 2.5 3 4.5 6.5 3.5 6 6 6 6 5 3",)"
    R"("sheetSmallMetrics":"8.6667 8 2 10 10 4.5",)"
    R"("sheetMargin":"8 8 8 8 8 8 8 8 8 8 4 4.5 7.5 10 6 9 9 9 9.5 8 4.5",)"
    R"("sheetMarginMetrics":"13.3333 12.5 3.2 15.7 15.7 7",)"
    R"("sheetNote":"5.5 5.5 5.5 5.5 5.5 5.5 5.5 5.5 5.5 5.5 2.7 3.2 5 7 3.8 6.3 6.3 6.3 6.6 5.5 3.1",)"
    R"("sheetNoteMetrics":"9.3333 8.7 2.2 10.9 10.9 4.9",)"
    R"("printRegular":"60 60 60 60 60 60 60 60 60 60 30 35 55 75 40 70 70 70 70 60 30",)"
    R"("printRegularMetrics":"100 93 23 116 116 53",)"
    R"("printBold":"70 70 70 70 70 70 70 70 70 70 35 40 60 80 45 75 75 75 75 65 35",)"
    R"("printBoldMetrics":"100 93 23 116 116 55"})";

class PictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartEngine();
    ForgetPicture();
  }
  void TearDown() override { ForgetPicture(); }
};

std::set<std::string> Matches(const std::string& text, const std::string& pattern) {
  std::set<std::string> found;
  const std::regex re(pattern);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
       ++it)
    found.insert((*it)[1].str());
  return found;
}

TEST_F(PictureTest, AsksForAFontAndARunBeforeItDraws) {
  EXPECT_EQ(Answer(R"({"command":"picture","width":"560","height":"600"})"),
            R"({"fault":"picture: no font has been given"})");
  EXPECT_EQ(Answer(R"({"command":"font","chars":"0"})"),
            R"({"fault":"font: chars, family, label, labelMetrics, small and smallMetrics are needed"})");
  EXPECT_EQ(Answer(kFont), R"({"font":true})");
  EXPECT_EQ(Answer(R"({"command":"picture","width":"560","height":"600"})"),
            R"({"empty":true,"canOverlay":false})");
  for (const char* bad : {R"({"command":"picture","width":"560"})",
                          R"({"command":"picture","width":"0","height":"600"})",
                          R"({"command":"picture","width":"x","height":"600"})"})
    EXPECT_EQ(Answer(bad), R"({"fault":"picture: width and height are needed, in pixels"})") << bad;
}

TEST_F(PictureTest, DrawsTheCurvesOfTheBuildWithTheirAnglesAndEveryPoint) {
  Answer(kFont);
  // The defaults: 50 x 50 cm, 83 lines of which 10 are the angles 24 down to
  // 15; the curve of 24 degrees meets the board at a point only, so the sheet
  // of goniogrid-cli --svg draws the nine of 23 down to 15.
  const std::string built = Answer("{}");
  ASSERT_NE(built.find(R"(["15","15"]],"captions")"), std::string::npos);
  const std::string answer = Answer(R"({"command":"picture","width":"560","height":"600"})");
  const std::set<std::string> curves = Matches(answer, R"(<path data-u=\\"([0-9.]+)\\")");
  EXPECT_EQ(curves, (std::set<std::string>{"15", "16", "17", "18", "19", "20", "21", "22", "23"}));
  EXPECT_EQ(Matches(answer, R"(<g class=\\"points\\" data-count=\\"([0-9]+)\\")"),
            std::set<std::string>{"73"});
  // The four edges' coordinates, and most angles beside their arcs.
  EXPECT_EQ(Matches(answer, R"(<text class=\\"edge\\"[^>]*>([0-9]+)<)"),
            (std::set<std::string>{"6260000", "6265000", "4550000", "4555000"}));
  const std::set<std::string> angles =
      Matches(answer, R"(<text class=\\"curve\\"[^>]*>([0-9]+)\\u00b0<)");
  EXPECT_GE(angles.size(), 8u);
  for (const std::string& angle : angles) EXPECT_TRUE(curves.count(angle)) << angle;
  EXPECT_EQ(Matches(answer, R"(<text class=\\"base\\"[^>]*>([AB])<)"),
            (std::set<std::string>{"A", "B"}));
  // The tick centimetres along the south edge start at the corner's 0 and
  // reach the far edge's 50.
  const std::set<std::string> ticks = Matches(answer, R"(<text class=\\"tick\\"[^>]*>([0-9.]+)<)");
  EXPECT_TRUE(ticks.count("0") && ticks.count("50"));
}

TEST_F(PictureTest, ZoomMakesTheBoardLargerAndThePictureAsLargeAsItNeeds) {
  Answer(kFont);
  Answer("{}");
  const std::regex numbers(
      R"re("width":([0-9.e+]+),"height":([0-9.e+]+),"zoom":([0-9.e+]+),"unitsPerCm":([0-9.e+]+),"board":\[([-0-9.e+]+),([-0-9.e+]+),([0-9.e+]+),([0-9.e+]+)\])re");
  std::smatch fit, zoomed;
  const std::string at_fit = Answer(R"({"command":"picture","width":"560","height":"600"})");
  const std::string at_four =
      Answer(R"({"command":"picture","width":"560","height":"600","zoom":"4"})");
  ASSERT_TRUE(std::regex_search(at_fit, fit, numbers));
  ASSERT_TRUE(std::regex_search(at_four, zoomed, numbers));
  const auto n = [](const std::smatch& m, int i) { return std::stod(m[i].str()); };
  EXPECT_EQ(n(fit, 1), 560);
  EXPECT_EQ(n(fit, 2), 600);
  EXPECT_EQ(n(fit, 3), 1);
  // The board (50 cm) fills the narrower side less the room for the labels.
  EXPECT_NEAR(n(fit, 7), 50 * n(fit, 4), 1e-9);
  EXPECT_GT(n(fit, 7), 560 - 150);
  EXPECT_LT(n(fit, 7), 560);
  EXPECT_EQ(n(zoomed, 3), 4);
  EXPECT_NEAR(n(zoomed, 4), 4 * n(fit, 4), 1e-9);
  EXPECT_NEAR(n(zoomed, 7), 4 * n(fit, 7), 1e-6);
  EXPECT_GT(n(zoomed, 1), n(zoomed, 7));
  EXPECT_GT(n(zoomed, 2), n(zoomed, 8));
  // Finer ticks at four times the size: millimetres as well.
  EXPECT_GT(at_four.size(), at_fit.size());
}

TEST_F(PictureTest, LaysTheEarlierFamilyOverWithTheLegendOfBoth) {
  Answer(kFont);
  Answer(R"({"xa":"6254000","ya":"4545000","xb":"6257000","yb":"4570000"})");
  EXPECT_NE(Answer(R"({"command":"picture","width":"700","height":"700"})").find(R"("canOverlay":false)"),
            std::string::npos);
  Answer("{}");
  const std::string plain = Answer(R"({"command":"picture","width":"700","height":"700"})");
  EXPECT_NE(plain.find(R"("canOverlay":true,"overlay":false)"), std::string::npos);
  EXPECT_TRUE(Matches(plain, R"((<g class=\\"arcs earlier\\"[^>]*><path))").empty());
  const std::string both =
      Answer(R"({"command":"picture","width":"700","height":"700","overlay":"1"})");
  EXPECT_NE(both.find(R"("canOverlay":true,"overlay":true)"), std::string::npos);
  EXPECT_FALSE(Matches(both, R"((<g class=\\"arcs earlier\\"[^>]*><path))").empty());
  // The legend's lines, A–B first, and the marks A, B and C.
  const std::set<std::string> legend =
      Matches(both, R"(<text class=\\"legend[^"]*"[^>]*>([^<]+)<)");
  EXPECT_EQ(legend, (std::set<std::string>{
                        "A\\u2013B: A (X 6255000, Y 4540000), B (X 6254000, Y 4545000); "
                        "\\u043a\\u0440\\u0438\\u0432\\u044b\\u0435 \\u043e\\u0442 24\\u00b0 "
                        "\\u0434\\u043e 15\\u00b0",
                        "B\\u2013C: B (X 6254000, Y 4545000), C (X 6257000, Y 4570000); "
                        "\\u043a\\u0440\\u0438\\u0432\\u044b\\u0435 \\u043e\\u0442 138\\u00b0 "
                        "\\u0434\\u043e 94\\u00b0"}));
  EXPECT_EQ(Matches(both, R"(<text class=\\"base\\"[^>]*>([ABC])<)"),
            (std::set<std::string>{"A", "B", "C"}));
}

// How many times the pattern occurs.
size_t Count(const std::string& text, const std::string& pattern) {
  const std::regex re(pattern);
  return static_cast<size_t>(
      std::distance(std::sregex_iterator(text.begin(), text.end(), re), std::sregex_iterator()));
}

TEST_F(PictureTest, DrawsAFixItIsGiven) {
  Answer(kFont);
  Answer("{}");
  // The marks of the worked example: A and B the defaults', C east of the
  // board; the circle through them holds the whole board, so no piece of it
  // is drawn.
  const std::string base = R"({"command":"picture","width":"700","height":"700",)"
                           R"("fixAX":"6255000","fixAY":"4540000","fixBX":"6254000",)"
                           R"("fixBY":"4545000","fixCX":"6257000","fixCY":"4570000")";
  const std::string around =
      Answer(base + R"(,"dangerX":"6301750","dangerY":"4551950","dangerRadius":"48253.1346"})");
  EXPECT_EQ(Count(around, R"(class=\\"danger\\")"), 0u);
  EXPECT_EQ(Count(around, R"(class=\\"ellipse\\")"), 0u);
  // A circle of 2 km about the board's middle lies wholly on it.
  const std::string across =
      Answer(base + R"(,"dangerX":"6262500","dangerY":"4552500","dangerRadius":"2000"})");
  EXPECT_EQ(Count(across, R"(class=\\"danger\\"[^>]* d=\\"M[^\\]+\\")"), 1u);
  // The position: both position circles cross the board, the cross and the
  // ellipse, "P", and the legend's line of the fix, enlarged.
  const std::string fix = Answer(
      base + R"(,"fixAlpha":"17.83","fixBeta":"115.9333333","fixX":"6262140.039",)"
             R"("fixY":"4552379.923","fixMajor":"10","fixMinor":"2.31","fixBearing":"63.7"})");
  EXPECT_EQ(Count(fix, R"(class=\\"ellipse\\")"), 1u);
  EXPECT_EQ(Count(fix, R"(class=\\"position-circle\\"[^>]* d=\\"M[^\\]+\\")"), 2u);
  EXPECT_EQ(Count(fix, R"(<text class=\\"fix\\"[^>]*>P<)"), 1u);
  EXPECT_EQ(Count(fix, R"(<text class=\\"fix\\"[^>]*>P \\u2014 [^<]* \\u00d7[0-9]+<)"), 1u);
  EXPECT_EQ(Matches(fix, R"(<text class=\\"base\\"[^>]*>([ABC])<)"),
            (std::set<std::string>{"A", "B", "C"}));
}

// The worked example's fix on the printed sheet and pages: the ellipse of
// 10 m by 2.31 m is 0.1 cm on the map at 1:10000, 3.78 CSS pixels; the
// sheet enlarges it 10 times to reach 8 mm (30.2 px), and says so under its
// margin text. The assembly page reduces the sheet to about a third on A4,
// where the ellipse reaches 4 mm only 20 times enlarged: its own note says
// so, in the fix's colour above the reduced picture.
TEST_F(PictureTest, ThePrintedSheetAndPagesCarryTheFixWithItsNote) {
  Answer(kFont);
  Answer("{}");
  const std::string fix =
      R"("fixAX":"6255000","fixAY":"4540000","fixBX":"6254000","fixBY":"4545000",)"
      R"("fixCX":"6257000","fixCY":"4570000","fixAlpha":"17.83","fixBeta":"115.9333333",)"
      R"("fixX":"6262140.039","fixY":"4552379.923","fixMajor":"10","fixMinor":"2.31",)"
      R"("fixBearing":"63.7"})";
  const std::string note = "P — место по засечке, эллипс ошибок ×";
  const auto svg = [](const std::string& request, const char* key) {
    return nlohmann::json::parse(Answer(request)).at(key).get<std::string>();
  };
  const auto notes = [&](const std::string& text) {
    return Matches(text, "<text class=\"fix\"[^>]*>" + note + "([0-9]+)<");
  };
  const std::string sheet = svg(R"({"command":"sheet",)" + fix, "svg");
  EXPECT_EQ(notes(sheet), (std::set<std::string>{"10"}));
  EXPECT_EQ(Matches(sheet, R"re(<ellipse class="ellipse"[^>]* rx="([0-9.]+)")re"),
            (std::set<std::string>{"37.8"}));
  EXPECT_EQ(Count(sheet, R"(<text class="fix"[^>]*>P<)"), 1u);
  // On the pages: the sheet's drawing as on the one page, and the assembly
  // page's own note in the fix's colour.
  const auto pages = nlohmann::json::parse(Answer(R"({"command":"pages","paper":"A4",)" + fix));
  EXPECT_EQ(notes(pages.at("drawing").get<std::string>()), (std::set<std::string>{"10"}));
  const std::string assembly = pages.at("pages").at(0).get<std::string>();
  EXPECT_EQ(Matches(assembly, "<text fill=\"#c00080\"[^>]*>" + note + "([0-9]+)<"),
            (std::set<std::string>{"20"}));
  // Without a position (the fix refused), neither note.
  const std::string refused =
      R"("fixAX":"6255000","fixAY":"4540000","fixBX":"6254000","fixBY":"4545000",)"
      R"("fixCX":"6257000","fixCY":"4570000"})";
  EXPECT_EQ(notes(svg(R"({"command":"sheet",)" + refused, "svg")), std::set<std::string>{});
  const auto without = nlohmann::json::parse(Answer(R"({"command":"pages","paper":"A4",)" + refused));
  EXPECT_EQ(without.at("drawing").get<std::string>().find(note), std::string::npos);
  EXPECT_EQ(without.at("pages").at(0).get<std::string>().find(note), std::string::npos);
}

TEST_F(PictureTest, TheSheetIsAtTrueScaleWithItsMarginTextAndATenCentimetreScaleBar) {
  EXPECT_EQ(Answer(R"({"command":"sheet"})"), R"({"fault":"sheet: no font of the sheet has been given"})");
  Answer(kFont);
  EXPECT_EQ(Answer(R"({"command":"sheet"})"), R"({"empty":true})");
  Answer("{}");
  const std::string sheet = Answer(R"({"command":"sheet"})");
  // goniogrid-cli --svg writes the defaults' sheet 550.333 mm a side; the
  // page's has a band of 12 mm for the scale bar below.
  std::smatch m;
  ASSERT_TRUE(std::regex_search(
      sheet, m,
      std::regex(R"re(width=\\"([0-9.]+)mm\\" height=\\"([0-9.]+)mm\\" viewBox=\\"0 0 ([0-9.e+]+) ([0-9.e+]+)\\")re")));
  const double w_mm = std::stod(m[1]), h_mm = std::stod(m[2]), w = std::stod(m[3]),
               h = std::stod(m[4]);
  EXPECT_NEAR(w_mm, 550.333, 5e-4);
  EXPECT_NEAR(h_mm, 550.333 + 12, 5e-4);
  EXPECT_NEAR(w / w_mm, h / h_mm, 1e-6);
  // Ten pieces of the bar, end to end over 100 mm.
  const std::regex piece(R"re(<rect x=\\"([0-9.]+)\\" y=\\"[0-9.]+\\" width=\\"([0-9.]+)\\" height=\\"[0-9.]+\\" fill=\\"#(000000|999999)\\"/>)re");
  std::vector<std::pair<double, double>> pieces;
  for (auto it = std::sregex_iterator(sheet.begin(), sheet.end(), piece); it != std::sregex_iterator(); ++it)
    pieces.emplace_back(std::stod((*it)[1]), std::stod((*it)[2]));
  ASSERT_EQ(pieces.size(), 10u);
  for (size_t i = 1; i < pieces.size(); ++i)
    EXPECT_NEAR(pieces[i].first, pieces[i - 1].first + pieces[i - 1].second, 0.011);
  EXPECT_NEAR((pieces.back().first + pieces.back().second - pieces.front().first) * w_mm / w, 100, 0.01);
  // The sheet's margin texts, as goniogrid-cli's sheet has them.
  for (const char* text :
       {R"(>\u0413\u043e\u043d\u0438\u043e\u043c\u0435\u0442\u0440\u0438\u0447\u0435\u0441\u043a\u0430\u044f )"
        R"(\u0441\u0435\u0442\u043a\u0430, \u043c\u0430\u0441\u0448\u0442\u0430\u0431 1:10000<)",
        "A: X 6255000, Y 4540000     ", "B: X 6254000, Y 4545000<", R"(; \u043a\u0440\u0438\u0432\u044b\u0435 \u043e\u0442 24\u00b0 \u0434\u043e 15\u00b0<)"})
    EXPECT_NE(sheet.find(text), std::string::npos) << text;
  // The dense board of the benchmarks, 10 m a side at 1:1000, is larger
  // than a PDF page: refused in the words of goniogrid-cli --pdf ("Лист
  // 1005 × 1005 см больше …"), for the page with its band.
  Answer(R"({"xs":"0","xn":"10000","yw":"0","ye":"10000","xa":"-659","ya":"6606","xb":"2171",)"
         R"("yb":"5102","scale":"1000"})");
  EXPECT_EQ(Answer(R"({"command":"sheet"})"),
            R"({"error":"\u041b\u0438\u0441\u0442 1005 \u00d7 1006.2 \u0441\u043c )"
            R"(\u0431\u043e\u043b\u044c\u0448\u0435 \u043d\u0430\u0438\u0431\u043e\u043b\u044c\u0448\u0435\u0433\u043e )"
            R"x(\u043b\u0438\u0441\u0442\u0430 PDF (508 \u00d7 508 \u0441\u043c)"})x");
}

TEST_F(PictureTest, PagesOfOfficePaperAsGoniogridCliCutsTheSheet) {
  Answer(kFont);
  Answer("{}");
  // goniogrid-cli --paper A4 makes 13 pages of the defaults (the assembly
  // page and 4 x 3), --paper A3 7 (2 x 3).
  for (const auto& [paper, pages] : {std::pair{"A4", 13u}, std::pair{"A3", 7u}}) {
    const std::string answer =
        Answer(std::string(R"({"command":"pages","paper":")") + paper + R"("})");
    EXPECT_EQ(Count(answer, R"(<svg xmlns)"), pages) << paper;
    EXPECT_EQ(Count(answer, R"(<use href=\\"#PrintDrawing\\"/>)"), pages - 1) << paper;
    EXPECT_EQ(Count(answer, R"(<g id=\\"PrintDrawing\\">)"), 1u) << paper;
  }
  // Refused as the window refuses them.
  const struct {
    const char* request;
    const char* error;
  } cases[] = {
      {R"({"command":"pages","margin":"150"})",
       R"({"error":"\u041f\u043e\u043b\u044f \u0438 \u043f\u0435\u0440\u0435\u043a\u0440\u044b\u0442\u0438\u0435 )"
       R"(\u043d\u0435 \u043e\u0441\u0442\u0430\u0432\u043b\u044f\u044e\u0442 \u043c\u0435\u0441\u0442\u0430 )"
       R"(\u0434\u043b\u044f \u0447\u0435\u0440\u0442\u0435\u0436\u0430 \u043d\u0430 \u043b\u0438\u0441\u0442\u0435"})"},
      {R"({"command":"pages","overlap":"-1"})",
       R"({"error":"\u041f\u043e\u043b\u044f \u0438 \u043f\u0435\u0440\u0435\u043a\u0440\u044b\u0442\u0438\u0435 )"
       R"(\u0434\u043e\u043b\u0436\u043d\u044b \u0431\u044b\u0442\u044c \u043d\u0435\u043e\u0442\u0440\u0438\u0446\u0430\u0442\u0435\u043b\u044c\u043d\u044b\u043c\u0438 )"
       R"(\u0447\u0438\u0441\u043b\u0430\u043c\u0438 \u043c\u0438\u043b\u043b\u0438\u043c\u0435\u0442\u0440\u043e\u0432"})"},
      {R"({"command":"pages","paper":"B5"})", R"({"fault":"pages: no such paper"})"},
  };
  for (const auto& c : cases) EXPECT_EQ(Answer(c.request), c.error) << c.request;
}

}  // namespace
}  // namespace goniogrid::web
