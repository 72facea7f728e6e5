#include "plot/arc.h"

#include <gtest/gtest.h>

#include <cmath>

#include "run_capture.h"
#include "tests/ext_support.h"

namespace goniogrid::plot {
namespace {

// The spans' angles by hand, in the program's type; the checks' geometry in
// long double, apart from the code under test.
const ext::Ext kPi = 3.141592653589793238462643383279502884_x;

long double L(ext::Ext v) {
  return ToLongDouble(v);
}

TEST(CurveCircleTest, InscribedAngleCircleOnTheLeftOfTheBase) {
  // Half the base over tan U and over sin U, by hand: base 10, U = 60 gives
  // 5 / tan 60 = 2.886751345948129, 5 / sin 60 = 5.773502691896258.
  struct Case {
    TMapPoint a, b;
    ext::Ext U;
    ext::Ext centreE, centreN, radius;
  };
  const Case cases[] = {
      // Base running east: its left is north.
      {{0, 0}, {10, 0}, 90, 5, 0, 5},
      {{0, 0}, {10, 0}, 60, 5, 2.886751345948129_x, 5.773502691896258_x},
      {{0, 0}, {10, 0}, 120, 5, -2.886751345948129_x, 5.773502691896258_x},
      // Base running north: its left is west.
      {{0, 0}, {0, 10}, 60, -2.886751345948129_x, 5, 5.773502691896258_x},
      // Base from (10, 10) to (4, 2), length 10: its left normal is (0.8, -0.6).
      {{10, 10}, {4, 2}, 60, 9.309401076758503_x, 4.267949192431123_x, 5.773502691896258_x},
  };
  for (const Case& c : cases) {
    const auto circle = CurveCircle(c.a, c.b, c.U);
    const double U = static_cast<double>(c.U);
    ASSERT_TRUE(circle) << U;
    EXPECT_EXT_NEAR(circle->Centre.East, c.centreE, 1e-12) << U;
    EXPECT_EXT_NEAR(circle->Centre.North, c.centreN, 1e-12) << U;
    EXPECT_EXT_NEAR(circle->Radius, c.radius, 1e-12) << U;
  }
  EXPECT_FALSE(CurveCircle({0, 0}, {10, 0}, 0));
  EXPECT_FALSE(CurveCircle({0, 0}, {10, 0}, 180));
  EXPECT_FALSE(CurveCircle({3, 4}, {3, 4}, 45));
}

TEST(CurveOnBoardTest, ArcLeftOfTheBaseCutToTheBoard) {
  // The half circle over the base (0,0)-(10,0): centre (5,0), radius 5, from
  // B at angle 0 counter-clockwise to A at angle pi.
  const TMapPoint a{0, 0}, b{10, 0};
  const TCircle circle = *CurveCircle(a, b, 90);
  struct Case {
    ext::Ext width, height;
    std::vector<TArcSpan> spans;
  };
  const Case cases[] = {
      {10, 10, {{0, kPi}}},
      {5, 10, {{kPi / 2, kPi / 2}}},                      // east of 5 is off
      {10, 2.5, {{0, kPi / 6}, {5 * kPi / 6, kPi / 6}}},  // 5 sin t <= 2.5
      {10, 0, {}},                                        // a board of no height
      {-10, 10, {}},                                      // edges the wrong way round
  };
  for (const Case& c : cases) {
    const auto spans = CurveOnBoard(circle, a, b, c.width, c.height);
    ASSERT_EQ(spans.size(), c.spans.size())
        << static_cast<double>(c.width) << " x " << static_cast<double>(c.height);
    for (size_t i = 0; i < spans.size(); ++i) {
      EXPECT_EXT_NEAR(ext::remainder(spans[i].Start - c.spans[i].Start, 2 * kPi), 0, 1e-12);
      EXPECT_EXT_NEAR(spans[i].Sweep, c.spans[i].Sweep, 1e-12);
    }
  }
}

// Every listed point lies on its curve's drawn arc: within 0.05 mm of the
// circle on the map, and on a piece of the arc that is drawn on the board.
TEST(CurveOnBoardTest, EveryListedPointLiesOnItsDrawnArc) {
  constexpr long double kTolerance = 0.005L;  // map centimetres
  int index = 0;
  for (const test::TCapturedRun& run : test::SampleRuns()) {
    const TMapFrame frame = MapFrame(run.Record);
    size_t points = 0;
    long double worst = 0;
    for (const road::TRunCurve& curve : run.Record.Curves) {
      const auto circle = CurveCircle(frame.A, frame.B, curve.U);
      ASSERT_TRUE(circle) << curve.U;
      const auto spans = CurveOnBoard(*circle, frame.A, frame.B, frame.Width, frame.Height);
      for (const auto& [x_cm, y_cm] : curve.Points) {
        const TMapPoint p{y_cm, x_cm};
        const long double off =
            std::hypot(L(p.East) - L(circle->Centre.East), L(p.North) - L(circle->Centre.North)) -
            L(circle->Radius);
        worst = std::max(worst, std::fabs(off));
        const std::string where = "U " + std::to_string(curve.U) + " at " +
                                  std::to_string(static_cast<double>(x_cm)) + ", " +
                                  std::to_string(static_cast<double>(y_cm));
        EXPECT_LE(std::fabs(off), kTolerance) << where;
        const ext::Ext angle = AngleOf(*circle, p);
        bool drawn = false;
        for (const TArcSpan& span : spans)
          drawn = drawn || SpanHolds(span, angle, FromLongDouble(kTolerance / L(circle->Radius)));
        EXPECT_TRUE(drawn) << where;
        ++points;
      }
    }
    EXPECT_GT(points, 0u);
    RecordProperty("worst_offset_mm_" + std::to_string(index++),
                   std::to_string(static_cast<double>(worst * 10)));
  }
}

TEST(CircleOnBoardTest, WholeCircleCutToTheBoardInOnePieceThroughZero) {
  struct Case {
    TCircle circle;
    std::vector<TArcSpan> spans;
  };
  const Case cases[] = {
      {{{5, 5}, 3}, {{0, 2 * kPi}}},        // wholly on the board
      {{{0, 5}, 3}, {{3 * kPi / 2, kPi}}},  // its east half, through the angle 0
      {{{10, 5}, 3}, {{kPi / 2, kPi}}},     // its west half
      {{{5, 0}, 2}, {{0, kPi}}},            // its north half
      {{{20, 5}, 3}, {}},                   // beside the board
      {{{5, 5}, 100}, {}},                  // round the board
      {{{5, 5}, 0}, {}},
  };
  for (const Case& c : cases) {
    const auto spans = CircleOnBoard(c.circle, 10, 10);
    const double east = static_cast<double>(c.circle.Centre.East);
    ASSERT_EQ(spans.size(), c.spans.size()) << east;
    for (size_t i = 0; i < spans.size(); ++i) {
      EXPECT_EXT_NEAR(spans[i].Start, c.spans[i].Start, 1e-15) << east;
      EXPECT_EXT_NEAR(spans[i].Sweep, c.spans[i].Sweep, 1e-15) << east;
    }
  }
}

TEST(SpanCubicsTest, PiecesFollowTheCircleAndJoin) {
  for (const test::TCapturedRun& run : test::SampleRuns()) {
    const TMapFrame frame = MapFrame(run.Record);
    for (const road::TRunCurve& curve : run.Record.Curves) {
      const TCircle circle = *CurveCircle(frame.A, frame.B, curve.U);
      for (const TArcSpan& span :
           CurveOnBoard(circle, frame.A, frame.B, frame.Width, frame.Height)) {
        const auto cubics = SpanCubics(circle, span);
        ASSERT_FALSE(cubics.empty());
        const TMapPoint first = PointAt(circle, span.Start);
        const TMapPoint last = PointAt(circle, span.Start + span.Sweep);
        EXPECT_EXT_NEAR(cubics.front().P0.East, first.East, 1e-9);
        EXPECT_EXT_NEAR(cubics.front().P0.North, first.North, 1e-9);
        EXPECT_EXT_NEAR(cubics.back().P3.East, last.East, 1e-9);
        EXPECT_EXT_NEAR(cubics.back().P3.North, last.North, 1e-9);
        for (size_t i = 0; i < cubics.size(); ++i) {
          const TCubic& c = cubics[i];
          if (i > 0) {
            EXPECT_EQ(c.P0.East, cubics[i - 1].P3.East);
            EXPECT_EQ(c.P0.North, cubics[i - 1].P3.North);
          }
          for (int k = 0; k <= 20; ++k) {
            const long double t = k / 20.0L, s = 1 - t;
            const long double e = s * s * s * L(c.P0.East) + 3 * s * s * t * L(c.P1.East) +
                                  3 * s * t * t * L(c.P2.East) + t * t * t * L(c.P3.East);
            const long double n = s * s * s * L(c.P0.North) + 3 * s * s * t * L(c.P1.North) +
                                  3 * s * t * t * L(c.P2.North) + t * t * t * L(c.P3.North);
            const long double off =
                std::hypot(e - L(circle.Centre.East), n - L(circle.Centre.North)) -
                L(circle.Radius);
            EXPECT_LE(std::fabs(off), 2e-8L * L(circle.Radius) + 1e-12L);
          }
        }
      }
    }
  }
}

TEST(SpanMeetsBoxTest, BoxesOnAndOffTheSpan) {
  // The circle of radius 5 about the origin; the span is its upper half, from
  // (5, 0) counter-clockwise to (-5, 0). By hand: (3, 4) and (4, -3) lie on
  // the circle, the one at 53.13 degrees, the other at -36.87.
  const TCircle circle{{0, 0}, 5};
  const TArcSpan upper{0, kPi};
  struct Case {
    const char* what;
    TArcSpan span;
    TMapPoint lo, hi;
    bool meets;
  };
  const Case cases[] = {
      {"across the top", upper, {-1, 4}, {1, 6}, true},
      {"across the bottom, off the span", upper, {-1, -6}, {1, -4}, false},
      {"inside the circle", upper, {-1, -1}, {1, 1}, false},
      {"holding the whole span", upper, {-10, -10}, {10, 10}, true},
      {"holding an end only", upper, {4, -0.5}, {6, 0.5}, true},
      {"short of the circle", upper, {3, 3}, {3.5, 3.5}, false},
      {"a corner on the circle", upper, {3, 3}, {4, 4}, true},
      {"around a point of the lower half", upper, {3.9, -3.1}, {4.1, -2.9}, false},
      // Only 0.02 rad about the top: the circle crosses the box at 72 degrees.
      {"circle there, span not", {kPi / 2 - 0.01_x, 0.02_x}, {1, 4}, {2, 5}, false},
      {"across a short span", {kPi / 2 - 0.01_x, 0.02_x}, {-0.01_x, 4.9_x}, {0.01_x, 5.1_x}, true},
      {"an empty box", upper, {1, 6}, {-1, 4}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SpanMeetsBox(circle, c.span, c.lo, c.hi), c.meets) << c.what;
}

}  // namespace
}  // namespace goniogrid::plot
