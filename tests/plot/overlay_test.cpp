// The fix as it is drawn, without Qt: the ellipse enlarged to be seen and the
// note that says by how much, the ellipse's points on the ground, and the
// note's place on a sheet.
#include "plot/overlay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "fixed_font.h"

namespace goniogrid::plot {
namespace {

// The default board: south-west corner X 6260000, Y 4550000, 50 × 50 map
// centimetres of 100 m (1:10000).
TMapFrame DefaultFrame() {
  TMapFrame frame;
  frame.c = 100;
  frame.Width = 50;
  frame.Height = 50;
  frame.Xs = 6260000;
  frame.Yw = 4550000;
  return frame;
}

// Ten device units to a map centimetre, the board's south-west corner at
// (0, 600) on a page of 600 × 600.
TLabelLayout TenPerCm() {
  TLabelLayout layout;
  layout.UnitsPerCm = 10;
  layout.SouthWest = {0, 600};
  layout.Page = {0, 0, 600, 600};
  layout.PointRadius = 2;
  layout.PointerLength = 12;
  return layout;
}

TFixGiven FixAt(ext::Ext X, ext::Ext Y, double major, double minor) {
  TFixGiven fix;
  fix.A = {6255000, 4540000};
  fix.B = {6254000, 4545000};
  fix.C = {6257000, 4570000};
  fix.Position = true;
  fix.Alpha = 17.83;
  fix.Beta = 115.9333;
  fix.P = {X, Y};
  fix.Major = major;
  fix.Minor = minor;
  fix.Bearing = 30;
  return fix;
}

// 20 cm north and 10 cm east of the corner is (100, 400) on the device. A
// semi-axis of 10 m is a tenth of a centimetre, one unit: 10 times is still
// under the pointer's 12 units, 20 times reaches them. One of 200 m is 20
// units, drawn true.
TEST(FixDrawingTest, EllipseEnlargedUntilItIsSeenAndTheNoteSaysSo) {
  struct Case {
    double major, minor;
    double factor;
    std::u16string note;
  };
  const Case cases[] = {
      {10, 2, 20, u"P — место по засечке, эллипс ошибок ×20"},
      {0.5, 0.1, 500, u"P — место по засечке, эллипс ошибок ×500"},
      {200, 40, 1, u"P — место по засечке, эллипс ошибок"},
  };
  for (const Case& c : cases) {
    const auto drawing =
        FixDrawing(DefaultFrame(), FixAt(6262000, 4551000, c.major, c.minor), TenPerCm());
    ASSERT_TRUE(drawing);
    ASSERT_TRUE(drawing->Position);
    EXPECT_DOUBLE_EQ(drawing->P.X, 100);
    EXPECT_DOUBLE_EQ(drawing->P.Y, 400);
    EXPECT_DOUBLE_EQ(drawing->Major, c.major / 10);
    EXPECT_DOUBLE_EQ(drawing->Minor, c.minor / 10);
    EXPECT_EQ(drawing->Factor, c.factor) << c.major;
    EXPECT_EQ(drawing->Note, c.note);
    EXPECT_EQ(drawing->Name, u"P");
    // The box the labels keep clear of: the cross's arms (3.5 point radii)
    // or the enlarged ellipse, whichever reaches further.
    const double reach = std::max(7.0, c.major / 10 * c.factor);
    const TBox covered = drawing->Covered();
    EXPECT_DOUBLE_EQ(covered.X, 100 - reach);
    EXPECT_DOUBLE_EQ(covered.W, 2 * reach);
  }
}

// A position off the page leaves its circles but neither cross nor note; a
// board without a scale draws nothing. A danger circle of 1 km round the
// board's middle lies on it whole.
TEST(FixDrawingTest, PositionOffThePageAndBoardWithoutScale) {
  TFixGiven fix = FixAt(6275000, 4551000, 10, 2);
  fix.DangerCentre = TGroundPoint{6262500, 4552500};
  fix.DangerRadius = 1000;
  const auto off = FixDrawing(DefaultFrame(), fix, TenPerCm());
  ASSERT_TRUE(off);
  EXPECT_FALSE(off->Position);
  EXPECT_EQ(off->Circles.size(), 2u);
  ASSERT_TRUE(off->Danger);
  EXPECT_DOUBLE_EQ(static_cast<double>(off->Danger->Circle.Radius), 10);
  EXPECT_DOUBLE_EQ(static_cast<double>(off->Danger->Circle.Centre.East), 25);
  EXPECT_DOUBLE_EQ(static_cast<double>(off->Danger->Circle.Centre.North), 25);
  ASSERT_EQ(off->Danger->Spans.size(), 1u);
  EXPECT_NEAR(static_cast<double>(off->Danger->Spans[0].Sweep), 2 * 3.14159265358979, 1e-9);
  EXPECT_TRUE(off->Circles[1].Second);
  EXPECT_FALSE(FixLabels(*off).Position);

  TMapFrame no_scale = DefaultFrame();
  no_scale.TrueScale = false;
  EXPECT_FALSE(FixDrawing(no_scale, FixAt(6262000, 4551000, 10, 2), TenPerCm()));
}

// With the major axis east (bearing 90°), the points start at its east end
// and go round through the end of the minor axis; each lies on the ellipse.
TEST(FixDrawingTest, EllipsePointsOnTheGround) {
  TFixGiven fix = FixAt(6262000, 4551000, 10, 2);
  fix.Bearing = 90;
  const std::vector<TGroundPoint> points = EllipsePoints(fix, 72);
  ASSERT_EQ(points.size(), 72u);
  EXPECT_NEAR(static_cast<double>(points[0].X), 6262000, 1e-9);
  EXPECT_NEAR(static_cast<double>(points[0].Y), 4551010, 1e-9);
  EXPECT_NEAR(std::fabs(static_cast<double>(points[18].X) - 6262000), 2, 1e-9);
  EXPECT_NEAR(static_cast<double>(points[18].Y), 4551000, 1e-9);
  for (const TGroundPoint& p : points) {
    const double north = static_cast<double>(p.X) - 6262000;
    const double east = static_cast<double>(p.Y) - 4551000;
    EXPECT_NEAR(std::hypot(east / 10, north / 2), 1, 1e-9);
  }
}

// The sheet's note: under the margin text's last line; where the page ends
// too soon, on the title's line at the board's right edge; where the title
// fills that line and there is no other, left out.
TEST(FixDrawingTest, SheetNotePlaces) {
  const test::TFixedFont font(5, 10);  // lines of 10, spaced 12 · 1.3 = 15.6
  const std::u16string note = u"P — место по засечке, эллипс ошибок ×10";
  const auto margin_line = [](const TBox& box) {
    TLabel label;
    label.Kind = TLabelKind::Margin;
    label.Box = box;
    return label;
  };
  TLabelLayout layout;
  layout.Gap = 10;
  layout.PointerLength = 20;
  layout.ThinLine = 1;

  layout.Page = {0, 0, 1000, 400};
  TLabelPlan below;
  below.Board = {100, 50, 800, 250};
  below.Labels = {margin_line({100, 10, 300, 10}), margin_line({100, 330, 200, 10})};
  AddSheetNote(below, layout, font, note);
  ASSERT_EQ(below.Labels.size(), 3u);
  const TLabel& placed = below.Labels.back();
  EXPECT_EQ(placed.Kind, TLabelKind::Fix);
  EXPECT_TRUE(placed.LeftAligned);
  EXPECT_EQ(placed.Text, note);
  EXPECT_DOUBLE_EQ(placed.Box.X, 100);
  EXPECT_DOUBLE_EQ(placed.Box.Y, 345.6);
  // The stroke (two M), a space, the text.
  EXPECT_DOUBLE_EQ(placed.Box.W, 5 * (3 + static_cast<double>(note.size())));

  layout.Page = {0, 0, 1000, 350};
  TLabelPlan above = below;
  above.Labels.pop_back();
  AddSheetNote(above, layout, font, note);
  ASSERT_EQ(above.Labels.size(), 3u);
  EXPECT_DOUBLE_EQ(above.Labels.back().Box.Right(), 900);
  EXPECT_DOUBLE_EQ(above.Labels.back().Box.Y, 10);

  TLabelPlan none;
  none.Board = {100, 30, 800, 270};
  none.Labels = {margin_line({0, 10, 1000, 10}), margin_line({100, 330, 200, 10})};
  AddSheetNote(none, layout, font, note);
  EXPECT_EQ(none.Labels.size(), 2u);
}

}  // namespace
}  // namespace goniogrid::plot
