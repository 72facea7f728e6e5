// The sheets' SVG writer: its numbers, its escaping, the attributes of a
// group, a new group only where the style changes, and the document handed
// on in pieces.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "formats/svg_stream.h"

namespace goniogrid::formats {
namespace {

// Starts from an empty string, so the result is exactly what AppendSvgNumber writes for one value.
std::string Number(double value) {
  std::string out;
  AppendSvgNumber(out, value);
  return out;
}

TEST(SvgStream, WritesNumbersToSixSignificantDigits) {
  const struct {
    double Value;
    const char* Text;
  } cases[] = {
      {1560, "1560"},          {550.3333333, "550.333"}, {0.1234567, "0.123457"},
      {2.5, "2.5"},            {-0.0, "-0"},             {123456789, "1.23457e+08"},
      {0.00001234, "1.234e-05"}, {999999.5, "1e+06"},    {28.346456692913385, "28.3465"},
  };
  // Each value keeps six significant digits: 550.3333333 becomes 550.333, 123456789 becomes
  // 1.23457e+08, and 999999.5 rounds up to 1e+06. The sign of -0.0 is kept.
  for (const auto& c : cases) EXPECT_EQ(Number(c.Value), c.Text) << c.Value;
}

// Under a locale whose decimal sign is a comma, as the window may run.
TEST(SvgStream, WritesAPointBeforeTheFractionInAnyLocale) {
  // The name is copied into a std::string because the next setlocale call may overwrite the text
  // the returned pointer refers to.
  const std::string kept = std::setlocale(LC_NUMERIC, nullptr);
  if (std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") == nullptr) GTEST_SKIP() << "no ru_RU.UTF-8 locale";
  EXPECT_EQ(Number(2.5), "2.5");
  // This runs even when the check above fails, since EXPECT does not return, so later tests see
  // the previous locale again.
  std::setlocale(LC_NUMERIC, kept.c_str());
}

TEST(SvgStream, EscapesTheMarkupCharactersOfTexts) {
  std::string out;
  // Only &, <, > and the double quote are replaced. The apostrophe and the two-byte UTF-8 letter
  // pass through unchanged.
  AppendSvgText(out, "A&B <C> \"D\" 'E' \xD0\x96");
  EXPECT_EQ(out, "A&amp;B &lt;C&gt; &quot;D&quot; 'E' \xD0\x96");
}

TEST(SvgStream, WritesAGroupsAttributesForShapesAndTexts) {
  TSvgStyle dashed;
  // The dashes are scaled by the stroke width: {4, 2.4} times 0.5 gives "2,1.2". A miter join
  // writes its limit of 2.
  dashed.Stroke = TSvgStroke{{"#1f5fbf", std::nullopt}, 0.5, TSvgCap::Butt, TSvgJoin::Miter, 2,
                             std::vector<double>{4, 2.4}};
  EXPECT_EQ(SvgGroupAttributes(dashed),
            "fill=\"none\" stroke=\"#1f5fbf\" stroke-width=\"0.5\" stroke-linecap=\"butt\" "
            "stroke-linejoin=\"miter\" stroke-miterlimit=\"2\" stroke-dasharray=\"2,1.2\"");
  // A hairline is one unit wide, its dashes too; a round join has no
  // miter limit.
  TSvgStyle filled;
  filled.Fill = TSvgColor{"#c00080", 0.25};
  filled.Stroke = TSvgStroke{{"#000000", 0.5}, 0, TSvgCap::Square, TSvgJoin::Round, 2,
                             std::vector<double>{3, 1}};
  // The six numbers appear in order as matrix(a,b,c,d,e,f). Fill and stroke opacities are written
  // only when they are set.
  filled.Transform = std::array<double, 6>{0, -1, 1, 0, 10.5, 20};
  EXPECT_EQ(SvgGroupAttributes(filled),
            "fill=\"#c00080\" fill-opacity=\"0.25\" stroke=\"#000000\" stroke-opacity=\"0.5\" "
            "stroke-width=\"1\" stroke-linecap=\"square\" stroke-linejoin=\"round\" "
            "stroke-dasharray=\"3,1\" transform=\"matrix(0,-1,1,0,10.5,20)\"");
  TSvgStyle text;
  text.Fill = TSvgColor{"#888888", std::nullopt};
  // The font family's quotes become &quot; inside the attribute. A text style with no stroke gets
  // stroke="none" and xml:space="preserve".
  text.Font = TSvgFont{"DejaVu \"Sans\"", 6.5, 400, "italic"};
  EXPECT_EQ(SvgGroupAttributes(text),
            "fill=\"#888888\" stroke=\"none\" xml:space=\"preserve\" font-family=\"DejaVu "
            "&quot;Sans&quot;\" font-size=\"6.5\" font-weight=\"400\" font-style=\"italic\"");
  EXPECT_EQ(SvgGroupAttributes(TSvgStyle{}), "fill=\"none\" stroke=\"none\"");
}

TEST(SvgStream, OpensAGroupOnlyWhereTheStyleChanges) {
  std::string out;
  // The sink appends each piece and returns true to accept it, so out is the whole document.
  TSvgStream svg([&out](std::string_view piece) {
    out.append(piece);
    return true;
  });
  // The sheet is 72 by 144 units at 72 units per inch, so it is 1 by 2 inches: 25.4 by 50.8 mm.
  // The viewBox keeps the units.
  svg.Start(72, 144, 72, "T&", "d");
  TSvgStyle red;
  red.Fill = TSvgColor{"#ff0000", std::nullopt};
  TSvgStyle text = red;
  text.Font = TSvgFont{"F", 9, 400, "normal"};
  svg.Group(red);
  svg.Rect(1, 2, 3, 4);
  // This style equals the open group's, so no new <g> is opened and both ellipses share the first
  // group.
  svg.Group(red);
  // The arguments are a bounding box (x, y, width, height). Equal sides give a circle of radius 2
  // centred at 2,2, while 4 by 2 gives an ellipse.
  svg.Ellipse(0, 0, 4, 4);
  svg.Ellipse(0, 0, 4, 2);
  EXPECT_TRUE(svg.InGroup(false));
  // A text of the shapes' colour is in a group of its own.
  svg.Group(text);
  EXPECT_TRUE(svg.InGroup(true));
  svg.Text(5, 6, "x<y");
  // The empty style differs from the text style, so the text group is closed and a new one opens.
  svg.Group(TSvgStyle{});
  svg.BeginPath(false, false);
  svg.PathStep(TSvgStep::Move, 0, 0);
  // A Curve step followed by two CurveData steps forms one "C" with three points. A later Move
  // starts a new subpath.
  svg.PathStep(TSvgStep::Curve, 1, 1);
  svg.PathStep(TSvgStep::CurveData, 2, 2);
  svg.PathStep(TSvgStep::CurveData, 3, 0);
  svg.PathStep(TSvgStep::Move, 4, 0);
  svg.PathStep(TSvgStep::Line, 5, 1);
  svg.EndPath();
  // With both flags set, the path carries fill-rule="evenodd".
  svg.BeginPath(true, true);
  svg.PathStep(TSvgStep::Move, 0, 0);
  svg.EndPath();
  svg.BeginPoints(TSvgPoints::PolygonEvenOdd);
  svg.Point(0, 0);
  svg.Point(1, 0.5);
  svg.EndPoints();
  svg.BeginPoints(TSvgPoints::Polyline);
  svg.Point(2, 2);
  svg.EndPoints();
  svg.Line(0, 1, 2, 3);
  // Finish closes the open group and the svg element. It returns true because the sink accepted
  // every piece.
  EXPECT_TRUE(svg.Finish());
  EXPECT_EQ(out,
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
            "<svg width=\"25.4mm\" height=\"50.8mm\"\n viewBox=\"0 0 72 144\"\n"
            " xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" baseProfile=\"tiny\">\n"
            "<title>T&amp;</title>\n<desc>d</desc>\n"
            "<g fill=\"#ff0000\" stroke=\"none\">\n"
            "<rect x=\"1\" y=\"2\" width=\"3\" height=\"4\"/>\n"
            "<circle cx=\"2\" cy=\"2\" r=\"2\"/>\n"
            "<ellipse cx=\"2\" cy=\"1\" rx=\"2\" ry=\"1\"/>\n"
            "</g>\n"
            "<g fill=\"#ff0000\" stroke=\"none\" xml:space=\"preserve\" font-family=\"F\" "
            "font-size=\"9\" font-weight=\"400\" font-style=\"normal\">\n"
            "<text x=\"5\" y=\"6\">x&lt;y</text>\n"
            "</g>\n"
            "<g fill=\"none\" stroke=\"none\">\n"
            "<path d=\"M0,0 C1,1 2,2 3,0 M4,0 L5,1\"/>\n"
            "<path fill-rule=\"evenodd\" d=\"M0,0\"/>\n"
            "<polygon fill-rule=\"evenodd\" points=\"0,0 1,0.5\"/>\n"
            "<polyline points=\"2,2\"/>\n"
            "<line x1=\"0\" y1=\"1\" x2=\"2\" y2=\"3\"/>\n"
            "</g>\n"
            "</svg>\n");
}

TEST(SvgStream, HandsTheDocumentOnInPiecesAndTellsASinkThatFailed) {
  std::vector<std::string> pieces;
  TSvgStream svg([&pieces](std::string_view piece) {
    pieces.emplace_back(piece);
    return true;
  });
  svg.Start(100, 100, 72, "", "");
  svg.Group(TSvgStyle{});
  // 40 bytes a rectangle: about 16 pieces of 64 KiB.
  for (int i = 0; i < 30000; ++i) svg.Rect(10, 20, 30, 40);
  ASSERT_TRUE(svg.Finish());
  ASSERT_GT(pieces.size(), 10u);
  std::string whole;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (i + 1 < pieces.size()) {
      // Every piece except the last reaches 64 KiB and overshoots by less than 64 bytes, as the
      // checks below require.
      EXPECT_GE(pieces[i].size(), 65536u) << i;
    }
    EXPECT_LT(pieces[i].size(), 65536u + 64) << i;
    whole += pieces[i];
  }
  // The last piece ends exactly with "</svg>\n", seven bytes, with nothing after it.
  EXPECT_EQ(whole.size() - whole.rfind("</svg>\n"), 7u);

  int calls = 0;
  // This sink refuses its first piece. Finish then reports false, and the count of 1 shows that no
  // later piece reaches it.
  TSvgStream failing([&calls](std::string_view) {
    ++calls;
    return false;
  });
  failing.Start(100, 100, 72, "", "");
  for (int i = 0; i < 30000; ++i) failing.Rect(10, 20, 30, 40);
  EXPECT_FALSE(failing.Finish());
  // Nothing more is handed to it once it has failed.
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace goniogrid::formats
