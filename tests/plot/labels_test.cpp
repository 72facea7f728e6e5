// The layout of the picture's labels and of the assembly page's with texts
// measured by a font of fixed advance: the layout needs no painting library,
// only the sizes of its texts.
#include "plot/labels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fixed_font.h"
#include "plot/page_labels.h"
#include "plot/ticks.h"
#include "run_capture.h"

namespace goniogrid::plot {
namespace {

using goniogrid::test::TFixedFont;

// The board fitted into a page of `width` × `height` with a margin of 90
// units around it.
TLabelLayout FittedLayout(const TMapFrame& frame, double width, double height,
                          const TTextMeasure& font) {
  TLabelLayout layout;
  layout.Page = {0, 0, width, height};
  const double w = static_cast<double>(frame.Width), h = static_cast<double>(frame.Height);
  layout.UnitsPerCm = std::min((width - 180) / w, (height - 180) / h);
  layout.SouthWest = {90, 90 + h * layout.UnitsPerCm};
  layout.LabelFont = layout.SmallFont = layout.MarginFont = &font;
  layout.Ticks = ChooseTicks(layout.UnitsPerCm, 8);
  layout.Gap = 4;
  layout.PointerLength = 18;
  return layout;
}

TEST(Labels, PlacedWhollyOnThePageApartAndAsWideAsMeasured) {
  const TFixedFont font(7, 12);
  for (const test::TCapturedRun& run : test::SampleRuns()) {
    const TMapFrame frame = MapFrame(run.Record);
    const TLabelLayout layout = FittedLayout(frame, 900, 700, font);
    TLabelInput input;
    input.Marks = {{frame.A, u"A"}, {frame.B, u"B"}};
    const TLabelPlan plan = PlanLabels(run.Record, layout, input);
    ASSERT_FALSE(plan.Curves.empty());
    int ticks = 0, edges = 0, curves = 0, names = 0;
    for (size_t i = 0; i < plan.Labels.size(); ++i) {
      const TLabel& label = plan.Labels[i];
      const double length = font.Advance(label.Text);
      SCOPED_TRACE(std::string(label.Text.begin(), label.Text.end()));
      EXPECT_TRUE(layout.Page.Contains(label.Box));
      // Upright a text is its advance across and a line high; upwards turned.
      EXPECT_EQ(label.Box.W, label.Upwards ? 12 : length);
      EXPECT_EQ(label.Box.H, label.Upwards ? length : 12);
      for (size_t j = 0; j < i; ++j) EXPECT_FALSE(label.Box.Intersects(plan.Labels[j].Box));
      switch (label.Kind) {
        case TLabelKind::Tick:
          ++ticks;
          EXPECT_FALSE(label.Box.Intersects(plan.Board));
          break;
        case TLabelKind::Curve:
          ++curves;
          EXPECT_TRUE(plan.Board.Contains(label.Box));
          EXPECT_EQ(label.Text.back(), u'°');
          break;
        case TLabelKind::Edge:
          ++edges;
          EXPECT_FALSE(label.Box.Intersects(plan.Board));
          break;
        case TLabelKind::BaseName:
          ++names;
          break;
        default:
          ADD_FAILURE() << "no legend, fix or margin asked for";
      }
    }
    EXPECT_GT(ticks, 2);
    EXPECT_EQ(edges, 4);
    EXPECT_GT(curves * 2, static_cast<int>(plan.Curves.size()));
    EXPECT_EQ(names, 2);
    EXPECT_EQ(plan.Bases.size(), 2u);
  }
}

// The defaults: the board's edges as typed, the base points south-west of the
// board, off the page of a fitted picture: pointers from the board's edge.
TEST(Labels, TheDefaultsEdgesAndPointers) {
  const TFixedFont font(7, 12);
  const test::TCapturedRun run = test::CaptureRun();
  const TMapFrame frame = MapFrame(run.Record);
  const TLabelLayout layout = FittedLayout(frame, 900, 700, font);
  TLabelInput input;
  input.Marks = {{frame.A, u"A"}, {frame.B, u"B"}};
  const TLabelPlan plan = PlanLabels(run.Record, layout, input);
  std::vector<std::u16string> edges;
  for (const TLabel& label : plan.Labels)
    if (label.Kind == TLabelKind::Edge) edges.push_back(label.Text);
  EXPECT_EQ(edges, (std::vector<std::u16string>{u"6265000", u"6260000", u"4550000", u"4555000"}));
  for (const TBaseMark& base : plan.Bases) {
    EXPECT_TRUE(base.Pointer);
    EXPECT_FALSE(base.Shaft.Null());
    EXPECT_EQ(base.Shape.size(), 3u);
    // From the board's edge outwards.
    EXPECT_TRUE(plan.Board.Adjusted(-1e-9, -1e-9, 1e-9, 1e-9).Contains(base.Shaft.P1));
    EXPECT_FALSE(plan.Board.Contains(base.Shaft.P2));
  }
}

// A screen's legend line too long for the page is cut short with "…" by the
// font, and stays on the page.
TEST(Labels, LegendCutShortByTheFont) {
  const TFixedFont font(7, 12);
  const test::TCapturedRun run = test::CaptureRun();
  const TMapFrame frame = MapFrame(run.Record);
  TLabelLayout layout = FittedLayout(frame, 400, 400, font);
  layout.LegendOrigin = TPoint{4, 4};
  TLabelInput input;
  input.Earlier = &run.Record;
  input.Legend = {{std::u16string(80, u'x'), false}, {u"short", true}};
  const TLabelPlan plan = PlanLabels(run.Record, layout, input);
  std::vector<const TLabel*> legend;
  for (const TLabel& label : plan.Labels)
    if (label.Kind == TLabelKind::Legend) legend.push_back(&label);
  ASSERT_EQ(legend.size(), 2u);
  EXPECT_EQ(legend[0]->Text.back(), u'…');
  EXPECT_LT(legend[0]->Text.size(), 80u);
  EXPECT_LE(legend[0]->Box.Right(), 400);
  EXPECT_FALSE(legend[0]->Earlier);
  // After the stroke (two M) and a space, the text: its box starts at the origin.
  EXPECT_EQ(legend[1]->Text, u"short");
  EXPECT_EQ(legend[1]->Box.W, 7 * 3 + 7 * 5);
  EXPECT_EQ(legend[1]->Box.X, 4);
  EXPECT_DOUBLE_EQ(legend[1]->Box.Y, 4 + 1.2 * 12 * 1.2);
  EXPECT_TRUE(legend[1]->Earlier);
  EXPECT_TRUE(legend[1]->LeftAligned);
}

// The parts of a circle's spans in a box, worked by hand on a circle of
// radius 10 about the origin: angles counter-clockwise from east.
TEST(Labels, SpansInABox) {
  const TCircle circle{{0, 0}, 10};
  const double pi = 3.14159265358979323846;
  const struct {
    const char* what;
    TArcSpan span;
    TMapPoint lo, hi;
    std::vector<std::pair<double, double>> parts;  // start, sweep
  } cases[] = {
      {"the whole circle, the first quadrant", {0, 2 * pi}, {0, 0}, {20, 20}, {{0, pi / 2}}},
      {"from 45 degrees over a half turn, the first quadrant",
       {pi / 4, pi},
       {0, 0},
       {20, 20},
       {{pi / 4, pi / 4}}},
      // East of x = 5 the circle runs from -60 to 60 degrees; a span from
      // 270 degrees over a half turn holds it across 0.
      {"across the angle 0", {3 * pi / 2, pi}, {5, -20}, {20, 20}, {{5 * pi / 3, 2 * pi / 3}}},
      // The band 5 <= y <= 8 meets the circle at 30..53.13 and 126.87..150
      // degrees: a span over the upper half has both, in its order.
      {"two pieces",
       {0, pi},
       {-20, 5},
       {20, 8},
       {{pi / 6, std::asin(0.8) - pi / 6}, {pi - std::asin(0.8), std::asin(0.8) - pi / 6}}},
      {"a box the circle misses", {0, 2 * pi}, {-2, -2}, {2, 2}, {}},
  };
  for (const auto& c : cases) {
    const std::vector<TArcSpan> parts = SpansInBox(circle, {c.span}, c.lo, c.hi);
    ASSERT_EQ(parts.size(), c.parts.size()) << c.what;
    for (size_t i = 0; i < parts.size(); ++i) {
      double start = std::fmod(static_cast<double>(parts[i].Start), 2 * pi);
      if (start < 0) start += 2 * pi;
      EXPECT_NEAR(start, c.parts[i].first, 1e-12) << c.what;
      EXPECT_NEAR(static_cast<double>(parts[i].Sweep), c.parts[i].second, 1e-12) << c.what;
    }
  }
}

// Given a view, the curves' angles lie in it, one for each curve through it
// with room; the other texts are placed as without one.
TEST(Labels, AnglesInTheView) {
  const TFixedFont font(7, 12);
  const test::TCapturedRun run = test::CaptureRun();
  const TMapFrame frame = MapFrame(run.Record);
  // The defaults four times as large as fitted into 900 x 700: a view of
  // 400 x 300 on the board's middle.
  TLabelLayout layout = FittedLayout(frame, 900, 700, font);
  layout.UnitsPerCm *= 4;
  layout.Page = {0, 0, 4 * 900, 4 * 700};
  layout.SouthWest = {90, 90 + static_cast<double>(frame.Height) * layout.UnitsPerCm};
  layout.Ticks = ChooseTicks(layout.UnitsPerCm, 8);
  const TPoint middle = layout.ToDevice({frame.Width / 2, frame.Height / 2});
  TLabelInput input;
  input.Marks = {{frame.A, u"A"}, {frame.B, u"B"}};
  const TLabelPlan whole = PlanLabels(run.Record, layout, input);
  input.View = TBox{middle.X - 200, middle.Y - 150, 400, 300};
  const TLabelPlan viewed = PlanLabels(run.Record, layout, input);
  std::vector<std::u16string> others_whole, others_viewed;
  int angles = 0;
  for (const TLabel& label : whole.Labels)
    if (label.Kind != TLabelKind::Curve) others_whole.push_back(label.Text);
  for (const TLabel& label : viewed.Labels) {
    if (label.Kind != TLabelKind::Curve) {
      others_viewed.push_back(label.Text);
      continue;
    }
    ++angles;
    EXPECT_TRUE(input.View->Contains(label.Box));
  }
  EXPECT_EQ(others_viewed, others_whole);
  // The curves through the view's middle part, found by following them.
  const TBox inner = input.View->Adjusted(50, 50, -50, -50);
  int through = 0;
  for (const TDrawnCurve& curve : viewed.Curves) {
    bool crosses = false;
    for (const TArcSpan& span : curve.Spans)
      for (int i = 0; i <= 4000 && !crosses; ++i)
        crosses = inner.Contains(
            layout.ToDevice(PointAt(curve.Circle, span.Start + span.Sweep * i / 4000)));
    through += crosses;
  }
  EXPECT_GT(through, 1);
  EXPECT_GE(angles, through);
}

// The numbers' font at a size: 0.6 of the size per character.
TNumberFont Numbers() {
  return [](double size) { return std::make_unique<TFixedFont>(0.6 * size, size); };
}

TEST(PageLabels, TheLargestSizeWhereEveryNumberFits) {
  const TFixedFont places(1.5, 6);
  // At size s (points), with a millimetre a unit: the inset 1.5 s/12 all
  // round, the ground's pad 0.5 s/12 either side of the text. "10" fits a
  // cell 12 wide while 1.2 s + s/12 <= 12 - s/4, up to s = 7.83: 7.5, the
  // half point below.
  struct Case {
    double width, height;
    double number_pt;
  };
  const Case cases[] = {{100, 100, 12}, {12, 100, 7.5}, {100, 12, 9.5}, {2, 2, 0}};
  for (const Case& c : cases) {
    const std::vector<TBox> cells = {{0, 0, c.width, c.height}, {c.width, 0, c.width, c.height}};
    const TCellLabels labels =
        PlaceCellLabels(cells, {u"1", u"10"}, {u"r", u"r"}, Numbers(), places, 1);
    EXPECT_EQ(labels.NumberPt, c.number_pt) << c.width << " × " << c.height;
    if (c.number_pt == 0) {
      EXPECT_TRUE(labels.Numbers.empty());
      EXPECT_TRUE(labels.Places.empty());
      continue;
    }
    ASSERT_EQ(labels.Numbers.size(), 2u);
    const double inset = 1.5 * c.number_pt / 12, pad = 0.5 * c.number_pt / 12;
    for (size_t i = 0; i < 2; ++i) {
      const TCellLabel& number = labels.Numbers[i];
      EXPECT_DOUBLE_EQ(number.Box.X, cells[i].X + inset + pad);
      EXPECT_DOUBLE_EQ(number.Box.Y, inset);
      EXPECT_DOUBLE_EQ(number.Ground.W, number.Box.W + 2 * pad);
      EXPECT_TRUE(cells[i].Contains(number.Ground));
    }
  }
}

TEST(PageLabels, PlacesBesideTheNumberWhereTheyFit) {
  const TFixedFont places(1.5, 6);
  const std::vector<TBox> cells = {{0, 0, 40, 40}, {40, 0, 40, 40}};
  const TCellLabels labels = PlaceCellLabels(
      cells, {u"1", u"2"}, {u"ряд 1", std::u16string(40, u'x')}, Numbers(), places, 1);
  ASSERT_EQ(labels.Places.size(), 2u);
  ASSERT_TRUE(labels.Places[0]);
  EXPECT_FALSE(labels.Places[1]);  // 60 units of text in a cell 40 wide
  const TCellLabel& number = labels.Numbers[0];
  const TCellLabel& place = *labels.Places[0];
  EXPECT_EQ(place.Text, u"ряд 1");
  EXPECT_GT(place.Ground.Left(), number.Ground.Right());
  EXPECT_DOUBLE_EQ(place.Box.Centre().Y, number.Ground.Centre().Y);
  EXPECT_TRUE(cells[0].Contains(place.Ground));
}

}  // namespace
}  // namespace goniogrid::plot
