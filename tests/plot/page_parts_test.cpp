#include "plot/page_parts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "plot/decimals.h"

namespace goniogrid::plot {
namespace {

using Indices = std::vector<std::size_t>;

// Six windows of 10 x 10 in three columns and two rows, overlapping their
// neighbours by 2 (as the pages of a sheet), and one of no width.
std::vector<TBox> Windows() {
  return {{0, 0, 10, 10}, {8, 0, 10, 10},  {16, 0, 10, 10}, {0, 8, 10, 10},
          {8, 8, 10, 10}, {16, 8, 10, 10}, {30, 30, 0, 10}};
}

TEST(PageParts, WindowsMeetingABox) {
  const TWindowIndex index(Windows());
  struct Case {
    TBox box;
    Indices windows;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {{1, 1, 1, 1}, {0}},
      {{8.5, 1, 1, 1}, {0, 1}},          // in the overlap of two
      {{9, 9, 0.5, 0.5}, {0, 1, 3, 4}},  // in the corner of four
      {{19, 17, 3, 3}, {5}},
      {{-1, 5, 1, 1}, {0}},    // touching the left edge
      {{10.5, 1, 5, 1}, {1}},  // between the overlaps
      {{27, 0, 5, 5}, {}},     // beyond the right edge
      {{-50, -50, 200, 200}, {0, 1, 2, 3, 4, 5}},
      {{10, 10, -2, -2}, {0, 1, 3, 4}},  // given from its other corner
      {{30, 32, 1, 1}, {}},              // on the window of no width
      {{nan, 1, 1, 1}, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(index.Meeting(c.box), c.windows) << c.box.X << " " << c.box.Y;
  // The boxes bucketed by the windows they meet.
  const auto buckets = BoxesByWindow({{1, 1, 1, 1}, {8.5, 1, 1, 1}, {19, 17, 3, 3}}, Windows());
  ASSERT_EQ(buckets.size(), Windows().size());
  EXPECT_EQ(buckets[0], (Indices{0, 1}));
  EXPECT_EQ(buckets[1], (Indices{1}));
  EXPECT_EQ(buckets[2], (Indices{}));
  EXPECT_EQ(buckets[5], (Indices{2}));
}

// The upper half of the circle of radius 10 about the origin, cut by
// windows around it: each window gets the angles of the arc inside it,
// which are known by hand.
TEST(PageParts, CurvesCutToEachWindow) {
  const TCircle circle{{0, 0}, 10};
  const std::vector<TDrawnCurve> curves{{30, circle, {{0, kPi}}}};
  const double pi = std::acos(-1.0);
  const std::vector<TBox> windows{
      {0, 0, 20, 20},      // the north-east quarter: 0 to pi/2
      {-20, 0, 20, 20},    // the north-west: pi/2 to pi
      {-20, -20, 40, 19},  // south of the arc, its ends not reached
      {-12, 5, 24, 2},     // a strip crossing it twice: North 5 to 7
      {-2, -2, 4, 4},      // inside the circle
      {30, 30, 5, 5},      // far away
  };
  const auto pieces = PiecesByWindow(curves, windows);
  ASSERT_EQ(pieces.size(), windows.size());
  struct Span {
    double from, to;
  };
  const std::vector<std::vector<Span>> expected{
      {{0, pi / 2}},
      {{pi / 2, pi}},
      {},
      {{std::asin(0.5), std::asin(0.7)}, {pi - std::asin(0.7), pi - std::asin(0.5)}},
      {},
      {},
  };
  for (size_t w = 0; w < windows.size(); ++w) {
    ASSERT_EQ(pieces[w].size(), expected[w].size()) << "window " << w;
    for (size_t i = 0; i < pieces[w].size(); ++i) {
      EXPECT_EQ(pieces[w][i].Curve, 0u);
      const double from = static_cast<double>(pieces[w][i].Span.Start);
      const double sweep = static_cast<double>(pieces[w][i].Span.Sweep);
      EXPECT_NEAR(from, expected[w][i].from, 1e-12) << "window " << w << " piece " << i;
      EXPECT_NEAR(from + sweep, expected[w][i].to, 1e-12) << "window " << w << " piece " << i;
    }
  }
}

// Of two curves, only the one passing a window has pieces there, named by
// its place in the list; a span that runs through the angle 0 is cut as
// one arc.
TEST(PageParts, PiecesNameTheirCurve) {
  const TCircle small{{0, 0}, 1};
  const TCircle large{{0, 0}, 5};
  const double pi = std::acos(-1.0);
  // The large one from -pi/4 over pi/2: through the angle 0.
  const std::vector<TDrawnCurve> curves{{20, small, {{0, 2 * kPi}}},
                                        {40, large, {{-kPi / 4, kPi / 2}}}};
  const auto pieces = PiecesByWindow(curves, {{4, -1, 2, 2}, {-1.5, -1.5, 0.75, 3}});
  ASSERT_EQ(pieces[0].size(), 1u);
  EXPECT_EQ(pieces[0][0].Curve, 1u);
  EXPECT_NEAR(static_cast<double>(pieces[0][0].Span.Start), -std::asin(0.2), 1e-12);
  EXPECT_NEAR(static_cast<double>(pieces[0][0].Span.Sweep), 2 * std::asin(0.2), 1e-12);
  // The small circle's west side: East -1 to -0.75.
  ASSERT_EQ(pieces[1].size(), 1u);
  EXPECT_EQ(pieces[1][0].Curve, 0u);
  EXPECT_NEAR(static_cast<double>(pieces[1][0].Span.Start), std::acos(-0.75), 1e-12);
  EXPECT_NEAR(static_cast<double>(pieces[1][0].Span.Sweep), 2 * (pi - std::acos(-0.75)), 1e-12);
}

TEST(PageParts, ThinnedPointsByHand) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    std::vector<TPoint> points;
    double spacing;
    Indices kept;
  };
  const Case cases[] = {
      // 0.5 is too near 0; 1 is just far enough; 1.6 too near 1; 2.2 not.
      {"a row", {{0, 0}, {0.5, 0}, {1, 0}, {1.6, 0}, {2.2, 0}}, 1, {0, 2, 4}},
      // Apart by 1.13 along the diagonal, nearer than 1 in each direction.
      {"a diagonal", {{0, 0}, {0.8, 0.8}, {0.3, -0.3}}, 1, {0, 1}},
      // Across the cells' lines at 0: neighbours in other cells are seen.
      {"across cells", {{-0.1, -0.1}, {0.1, 0.1}, {-0.1, 0.1}}, 1, {0}},
      {"not finite", {{nan, 0}, {0, 0}, {0, nan}}, 1, {1}},
      {"no spacing", {{0, 0}, {0, 0}}, 0, {0, 1}},
      {"far apart", {{-1e6, 3}, {1e6, 3}}, 0.25, {0, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(ThinnedPoints(c.points, c.spacing), c.kept) << c.what;
}

// On random clouds: no two points kept lie nearer than the spacing, and each
// one dropped lies nearer than it to one kept (checked pair by pair).
TEST(PageParts, ThinnedPointsCoverTheCloud) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> coordinate(-20, 20);
  for (const double spacing : {0.3, 1.0, 4.5}) {
    std::vector<TPoint> points(600);
    for (TPoint& p : points) p = {coordinate(random), coordinate(random)};
    const Indices kept = ThinnedPoints(points, spacing);
    std::vector<bool> is_kept(points.size());
    for (const std::size_t k : kept) is_kept[k] = true;
    for (size_t i = 0; i < kept.size(); ++i)
      for (size_t j = i + 1; j < kept.size(); ++j)
        EXPECT_GE(std::hypot(points[kept[i]].X - points[kept[j]].X,
                             points[kept[i]].Y - points[kept[j]].Y),
                  spacing);
    for (size_t i = 0; i < points.size(); ++i) {
      if (is_kept[i]) continue;
      bool covered = false;
      for (const std::size_t k : kept)
        covered =
            covered || std::hypot(points[k].X - points[i].X, points[k].Y - points[i].Y) < spacing;
      EXPECT_TRUE(covered) << "point " << i << " at spacing " << spacing;
    }
    EXPECT_LT(kept.size(), points.size());
  }
}

}  // namespace
}  // namespace goniogrid::plot
