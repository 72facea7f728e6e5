#include "plot/ground.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "gis_support.h"
#include "tests/ext_support.h"

namespace goniogrid::plot {
namespace {

constexpr long double kPi = 3.141592653589793238462643383279502884L;

// The checks' geometry is long double's, apart from the code under test.
long double L(ext::Ext v) {
  return ToLongDouble(v);
}

TEST(GroundGridTest, FirstPointOfTheDefaultsByHand) {
  // Listed as x 20.0238891601563, y 0.00446917146444321 at 1:10000, where a
  // map centimetre is 100 m, from the corner X 6260000, Y 4550000.
  const TGroundGrid grid = GroundGrid(test::CaptureRun().Record);
  ASSERT_EQ(grid.Curves.size(), 10u);
  EXPECT_EQ(grid.Curves[0].U, 24);
  EXPECT_TRUE(grid.Curves[0].Points.empty());
  const TGroundGridPoint& first = grid.Curves[1].Points.at(0);
  EXPECT_EXT_NEAR(first.Ground.X, 6262002.38891601563, 1e-7);
  EXPECT_EXT_NEAR(first.Ground.Y, 4550000.446917146444321, 1e-7);
  EXPECT_EQ(grid.c, 100);
  // The board counter-clockwise from the south-west corner, and the base.
  const std::pair<ext::Ext, ext::Ext> corners[] = {
      {6260000, 4550000}, {6260000, 4555000}, {6265000, 4555000}, {6265000, 4550000}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(grid.Board[i].X, corners[i].first);
    EXPECT_EQ(grid.Board[i].Y, corners[i].second);
  }
  EXPECT_EQ(grid.A.X, 6255000);
  EXPECT_EQ(grid.A.Y, 4540000);
  EXPECT_EQ(grid.B.X, 6254000);
  EXPECT_EQ(grid.B.Y, 4545000);
  // x and y are the easting and the northing.
  EXPECT_EQ(PlaneXY(grid.A).x, 4540000);
  EXPECT_EQ(PlaneXY(grid.A).y, 6255000);
}

// Every listed point, in the lists' order, on the ground: the listed
// centimetres times ScaleDenominator / 100 from the south-west corner; its
// offset from the corner is a single value, as the sweep computed it.
TEST(GroundGridTest, ListedPointsOnTheGround) {
  for (const test::TGisBoard& board : test::GisBoards()) {
    const test::TCapturedRun run = board.Capture();
    const TGroundGrid grid = GroundGrid(run.Record);
    const std::vector<test::TXY> expected = test::ListedGround(run);
    std::vector<TGroundGridPoint> points;
    for (const TGroundCurve& curve : grid.Curves)
      points.insert(points.end(), curve.Points.begin(), curve.Points.end());
    ASSERT_EQ(points.size(), expected.size()) << board.Name;
    ASSERT_GT(points.size(), 5u) << board.Name;
    for (size_t i = 0; i < points.size(); ++i) {
      EXPECT_EXT_NEAR(points[i].Ground.Y, expected[i].first, 1e-6) << board.Name << " " << i;
      EXPECT_EXT_NEAR(points[i].Ground.X, expected[i].second, 1e-6) << board.Name << " " << i;
      const ext::Ext dX = points[i].Ground.X - run.Record.Geometry.Xs;
      const ext::Ext dY = points[i].Ground.Y - run.Record.Geometry.Yw;
      EXPECT_EQ(static_cast<float>(dX), dX) << board.Name << " " << i;
      EXPECT_EQ(static_cast<float>(dY), dY) << board.Name << " " << i;
    }
  }
}

// The angle at p from the direction to a counter-clockwise to the direction
// to b: positive when p lies on the left of a->b.
long double SeenAngle(const TGroundPoint& p, const TGroundPoint& a, const TGroundPoint& b) {
  const long double ae = L(a.Y) - L(p.Y), an = L(a.X) - L(p.X), be = L(b.Y) - L(p.Y),
                    bn = L(b.X) - L(p.X);
  return std::atan2(ae * bn - an * be, ae * be + an * bn) * 180 / kPi;
}

// Each curve lies on the circle through A and B from which the base is seen
// under U; its pieces lie on the board and end on its outline (or at A or B);
// every listed point of the curve lies on a piece.
TEST(GroundGridTest, PiecesAreTheBoardPartsOfTheInscribedAngleCircles) {
  for (const test::TGisBoard& board : test::GisBoards()) {
    const test::TCapturedRun run = board.Capture();
    const TGroundGrid grid = GroundGrid(run.Record);
    size_t pieces = 0;
    long double worst = 0;
    for (const TGroundCurve& curve : grid.Curves) {
      ASSERT_TRUE(curve.HasCircle) << board.Name << " U " << curve.U;
      const long double R = L(curve.Radius);
      EXPECT_NEAR(std::hypot(L(grid.A.X) - L(curve.Centre.X), L(grid.A.Y) - L(curve.Centre.Y)), R,
                  1e-9 * R);
      EXPECT_NEAR(std::hypot(L(grid.B.X) - L(curve.Centre.X), L(grid.B.Y) - L(curve.Centre.Y)), R,
                  1e-9 * R);
      for (const TArcSpan& piece : curve.Pieces) {
        ++pieces;
        for (const double along : {0.0, 0.25, 0.5, 0.75, 1.0}) {
          const TGroundPoint p = curve.At(piece.Start + piece.Sweep * along);
          const test::TXY xy{static_cast<double>(p.Y), static_cast<double>(p.X)};
          EXPECT_TRUE(test::OnBoard(run, xy, 1e-6)) << board.Name << " U " << curve.U;
          if (along > 0 && along < 1) {
            EXPECT_NEAR(SeenAngle(p, grid.A, grid.B), curve.U, 1e-9) << board.Name;
          } else {
            const bool at_base = std::hypot(L(p.X) - L(grid.A.X), L(p.Y) - L(grid.A.Y)) < 1e-6 ||
                                 std::hypot(L(p.X) - L(grid.B.X), L(p.Y) - L(grid.B.Y)) < 1e-6;
            EXPECT_TRUE(at_base || test::OffOutline(run, xy) < 1e-6)
                << board.Name << " U " << curve.U;
          }
        }
      }
      for (const TGroundGridPoint& p : curve.Points) {
        // The sweep solves its points from single-precision angles and
        // cotangents: at ten kilometres, a few parts in 1e7 of an angle put a
        // point up to a couple of centimetres off the true circle.
        const long double off = std::fabs(
            std::hypot(L(p.Ground.X) - L(curve.Centre.X), L(p.Ground.Y) - L(curve.Centre.Y)) - R);
        worst = std::max(worst, off);
        EXPECT_LE(off, 0.05) << board.Name << " U " << curve.U;
        const long double angle =
            std::atan2(L(p.Ground.X) - L(curve.Centre.X), L(p.Ground.Y) - L(curve.Centre.Y));
        bool on_piece = false;
        for (const TArcSpan& piece : curve.Pieces)
          on_piece = on_piece || SpanHolds(piece, FromLongDouble(angle), FromLongDouble(0.05 / R));
        EXPECT_TRUE(on_piece) << board.Name << " U " << curve.U;
      }
    }
    EXPECT_GT(pieces, 5u) << board.Name;
    RecordProperty("worst_point_off_circle_mm_" + board.Name,
                   std::to_string(static_cast<double>(worst * 1000)));
  }
}

}  // namespace
}  // namespace goniogrid::plot
