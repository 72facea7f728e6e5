#include <gtest/gtest.h>

#include <vector>

#include "compute/faults.h"
#include "compute/grid.h"
#include "recording_sink.h"
#include "tests/ext_support.h"

namespace goniogrid {
namespace {

using testing::DefaultParams;
using testing::TRecordingSink;

std::vector<float> Range(float from, float to, float step) {
  std::vector<float> v;
  for (float u = from; step < 0 ? u >= to : u <= to; u += step) v.push_back(u);
  return v;
}

TEST(SweepGridTest, DefaultGrid) {
  TRecordingSink sink;
  SweepGrid(PrepareGrid(DefaultParams()), 10000, sink);
  EXPECT_EQ(sink.Curves(), Range(24, 15, -1));
  EXPECT_EQ(sink.Points(), 73);
  ASSERT_EQ(sink.Entries.size(), 83u);
  // Curve 24 has no point on the board.
  EXPECT_FALSE(sink.Entries[0].IsPoint);
  ASSERT_TRUE(sink.Entries[1].IsPoint);
  EXPECT_EXT_NEAR(sink.Entries[1].X, 20.0238891601563, 1e-12);
  EXPECT_EXT_NEAR(sink.Entries[1].Y, 0.00446917146444321, 1e-16);
  EXPECT_EXT_NEAR(sink.Entries[5].X, 1.97193328857422, 1e-13);
  EXPECT_EXT_NEAR(sink.Entries[5].Y, 2.00063781738281, 1e-13);
  EXPECT_FALSE(sink.Entries[6].IsPoint);
  EXPECT_EQ(sink.Entries[6].U, 23.0f);
  const auto& last_point = sink.Entries[81];
  ASSERT_TRUE(last_point.IsPoint);
  EXPECT_EXT_NEAR(last_point.X, 1.8951, 1e-4);
  EXPECT_EXT_NEAR(last_point.Y, 35.1913, 1e-4);
  // Every point lies on the board, 50 x 50 map centimetres at 1:10000.
  for (const auto& e : sink.Entries) {
    if (!e.IsPoint) continue;
    EXPECT_GE(e.X, 0);
    EXPECT_LE(e.X, 50);
    EXPECT_GE(e.Y, 0);
    EXPECT_LE(e.Y, 50);
  }
}

TEST(SweepGridTest, CountsOfTheCharacteristicBoards) {
  struct Case {
    const char* name;
    void (*change)(TGridParams&);
    ext::Ext scale;
    std::vector<float> curves;
    int points;
  };
  const Case cases[] = {
      {"base points exchanged",
       [](TGridParams& p) { std::swap(p.Xa, p.Xb), std::swap(p.Ya, p.Yb); }, 10000,
       Range(24, 15, -1), 0},
      {"left point straddling", [](TGridParams& p) { p.Xa = 6262500; }, 10000, Range(116, 40, -2),
       28},
      {"left point north-east",
       [](TGridParams& p) { p.Xa = 6270000, p.Ya = 4565000, p.Xb = 6272000, p.Yb = 4562000; },
       10000, {}, 55},
      {"north edge below the south edge", [](TGridParams& p) { std::swap(p.Xn, p.Xs); }, 10000, {},
       0},
      {"negative scale with fallback steps", [](TGridParams&) {}, -100, Range(24, 15, -1), 145},
      // Tasw = -45, Tase = Tane = -0 (the left point level with the east
      // edge): T = -45 + 45 * 1 lands exactly on Tmax and is not traced, so
      // no point falls on the east edge.
      {"a direction lands exactly on Tmax",
       [](TGridParams& p) { p.Ya = 4555000, p.Xb = 6256000, p.Yb = 4563000; }, 5000,
       Range(63, 30, -1), 564},
      // A 480 x 640 m board, Diag = 800 exactly: dU = (21 - 36) * 120 * 2 /
      // 800 = -4.5, which rounds to even, -4 (away from zero: -5).
      {"angle step -4.5 rounds to even",
       [](TGridParams& p) {
         p.Xs = 6260000, p.Xn = 6260480, p.Yw = 4550000, p.Ye = 4550640;
         p.Xa = 6259000, p.Ya = 4549000, p.Xb = 6258800, p.Yb = 4549800;
       },
       12000, Range(36, 24, -4), 2},
  };
  for (const Case& c : cases) {
    TGridParams p = DefaultParams();
    c.change(p);
    TRecordingSink sink;
    SweepGrid(PrepareGrid(p), c.scale, sink);
    if (!c.curves.empty()) {
      EXPECT_EQ(sink.Curves(), c.curves) << c.name;
    }
    EXPECT_EQ(sink.Points(), c.points) << c.name;
    EXPECT_FALSE(sink.Entries.empty() || sink.Entries.back().IsPoint)
        << c.name << ": the last curve ends the entries";
  }
}

// The steps of the second stage, worked out by hand: the defaults
// (dU = Round(-0.283) = 0, hence -1; dT = Round(1.62) = 2), the left point
// straddling the board (dU = Round(-2.206) = -2), the 10 x 10 km board at
// 1:1000 of the benchmarks (dU = Round(-144 * 10 * 2 / 14142.1) = 0, hence
// -1; dT = Round(0.081) = 0, hence 1), and scale 0 (both fall back).
TEST(SweepGridTest, StepsFromTheScale) {
  struct Case {
    const char* name;
    void (*change)(TGridParams&);
    ext::Ext scale;
    TSweepSteps steps;
  };
  const Case cases[] = {
      {"defaults", [](TGridParams&) {}, 10000, {100, -1, 2}},
      {"left point straddling", [](TGridParams& p) { p.Xa = 6262500; }, 10000, {100, -2, 2}},
      {"dense board",
       [](TGridParams& p) {
         p.Xs = 0, p.Xn = 10000, p.Yw = 0, p.Ye = 10000;
         p.Xa = -659, p.Ya = 6606, p.Xb = 2171, p.Yb = 5102;
       },
       1000, {10, -1, 1}},
      {"scale 0", [](TGridParams&) {}, 0, {0, -1, 1}},
  };
  for (const Case& c : cases) {
    TGridParams p = DefaultParams();
    c.change(p);
    const TSweepSteps steps = SweepSteps(PrepareGrid(p), c.scale);
    EXPECT_EQ(steps.c, c.steps.c) << c.name;
    EXPECT_EQ(steps.dU, c.steps.dU) << c.name;
    EXPECT_EQ(steps.dT, c.steps.dT) << c.name;
  }
}

// All four bounds are inclusive. Each board puts points exactly on one edge
// (counts and points from tests/golden/reference_model.py):
// - south and north: a base along the X axis whose midpoint lies on that
//   edge; the corner direction Tmin is exactly -69, so T1 = -T is whole and
//   on every other curve T1 = T2, where the cotangent formula gives the
//   midpoint's X exactly;
// - west and east: a left point level with that edge and T = 0 traced, with
//   a base whose cotangent is a short binary fraction (-832 / 8192).
TEST(SweepGridTest, PointsExactlyOnAnEdgeAreOnTheBoard) {
  struct Case {
    const char* name;
    TGridParams params;  // Xn, Xs, Yw, Ye, Xa, Ya, Xb, Yb
    ext::Ext scale;
    bool on_x;            // the edge is a value of x_cm (else of y_cm)
    ext::Ext edge_cm;     // that value
    int on_edge;          // points exactly on the edge
    ext::Ext x_cm, y_cm;  // one of them
  };
  const Case cases[] = {
      {"south", {6262000, 6260000, 4550000, 4550851.5f, 6259469.5f, 4551382, 6260530.5f, 4551382},
       2000, true, 0, 25, 0, 0x1.549998p+5_x},
      {"north", {6260000, 6258000, 4551148.5f, 4552000, 6260530.5f, 4550618, 6259469.5f, 4550618},
       2000, true, 100, 25, 100, 0x1.e287833333333334p-1_x},
      {"west", {6265000, 6260000, 4550000, 4555000, 6255000, 4550000, 6254168, 4558192}, 10000,
       false, 0, 17, 0x1.32c7770a3d70a3d8p+0_x, 0},
      {"east", {6265000, 6260000, 4550000, 4555000, 6270000, 4555000, 6270832, 4546808}, 10000,
       false, 50, 17, 0x1.8669c51eb851eb86p+5_x, 50},
  };
  for (const Case& c : cases) {
    TRecordingSink sink;
    SweepGrid(PrepareGrid(c.params), c.scale, sink);
    int on_edge = 0;
    bool found = false;
    for (const auto& e : sink.Entries) {
      if (!e.IsPoint) continue;
      on_edge += (c.on_x ? e.X : e.Y) == c.edge_cm;
      found |= e.X == c.x_cm && e.Y == c.y_cm;
    }
    EXPECT_EQ(on_edge, c.on_edge) << c.name;
    EXPECT_TRUE(found) << c.name;
  }
}

TEST(SweepGridTest, StartAngleNotAboveEndAngleGivesNoEntries) {
  TGridGeometry g = PrepareGrid(DefaultParams());
  g.Umax = g.Umin;
  TRecordingSink sink;
  SweepGrid(g, 10000, sink);
  EXPECT_TRUE(sink.Entries.empty());
  g.Umax = g.Umin + 5;
  SweepGrid(g, 10000, sink);
  EXPECT_TRUE(sink.Entries.empty());
}

TEST(SweepGridTest, FaultsKeepTheEntriesDeliveredBefore) {
  struct Case {
    const char* name;
    void (*change)(TGridParams&);
    ext::Ext scale;
    const char16_t* message;
    size_t entries_before;
  };
  const Case cases[] = {
      {"scale 0", [](TGridParams&) {}, 0, u"Floating point division by zero", 1},
      {"scale -0", [](TGridParams&) {}, -0.0_x, u"Floating point division by zero", 1},
      {"right point on the line to the north-west corner",
       [](TGridParams& p) { p.Xb = 6257000, p.Yb = 4542000; }, 10000,
       u"Floating point division by zero", 0},
      {"board of one point", [](TGridParams& p) { p.Xn = p.Xs, p.Ye = p.Yw; }, 10000,
       u"Invalid floating point operation", 0},
      {"scale too large for a single", [](TGridParams&) {}, 1e41_x, u"Floating point overflow", 0},
      {"steps beyond the 64-bit range", [](TGridParams&) {}, 1e37_x,
       u"Invalid floating point operation", 0},
  };
  for (const Case& c : cases) {
    TGridParams p = DefaultParams();
    c.change(p);
    TRecordingSink sink;
    try {
      SweepGrid(PrepareGrid(p), c.scale, sink);
      ADD_FAILURE() << c.name << ": no fault";
    } catch (const EMathError& e) {
      EXPECT_EQ(e.Message(), c.message) << c.name;
    }
    EXPECT_EQ(sink.Entries.size(), c.entries_before) << c.name;
  }
}

TEST(SweepGridTest, ScaleZeroWithNoPointOnTheBoardCompletes) {
  TGridParams p = DefaultParams();
  std::swap(p.Xa, p.Xb);
  std::swap(p.Ya, p.Yb);
  TRecordingSink sink;
  SweepGrid(PrepareGrid(p), 0, sink);
  EXPECT_EQ(sink.Points(), 0);
  EXPECT_FALSE(sink.Curves().empty());
}

TEST(SweepGridTest, ScaleZeroDividesEachCoordinateOnItsOwn) {
  // With the scale 0 the first point on the board divides both coordinates by
  // zero, north first: 0/0 is an invalid operation, anything else a division
  // by zero. Both base points at one spot on an edge put the one point of the
  // single direction exactly on that edge.
  struct Case {
    const char* name;
    float x, y;  // the point, metres from the south-west corner
    const char16_t* message;
  };
  const Case cases[] = {
      {"on the south edge", 0, 5, u"Invalid floating point operation"},
      {"on the west edge", 5, 0, u"Floating point division by zero"},
  };
  for (const Case& c : cases) {
    TGridGeometry g;
    g.Xs = 0, g.Xn = 10, g.Yw = 0, g.Ye = 10;
    g.Xa = g.Xb = c.x, g.Ya = g.Yb = c.y;
    g.Tab = 90, g.Tmin = 30, g.Tmax = 31, g.Umin = 60, g.Umax = 59, g.Diag = 14;
    TRecordingSink sink;
    try {
      SweepGrid(g, 0, sink);
      ADD_FAILURE() << c.name << ": no fault";
    } catch (const EMathError& e) {
      EXPECT_EQ(e.Message(), c.message) << c.name;
    }
    EXPECT_TRUE(sink.Entries.empty()) << c.name;
  }
}

TEST(SweepGridTest, NestedSweepInsideAPointRunsToItsEndFirst) {
  // The window lets a second build run from inside AddPoint; each sweep keeps
  // its own state.
  struct TNestingSink : TRecordingSink {
    TGridGeometry g;
    bool nested = false;
    void AddPoint(ext::Ext x, ext::Ext y) override {
      TRecordingSink::AddPoint(x, y);
      if (!nested) {
        nested = true;
        SweepGrid(g, 10000, *this);
      }
    }
  } sink;
  sink.g = PrepareGrid(DefaultParams());
  SweepGrid(sink.g, 10000, sink);
  ASSERT_EQ(sink.Entries.size(), 166u);
  TRecordingSink plain;
  SweepGrid(sink.g, 10000, plain);
  // Outer: entries 0-1, then the whole nested run, then the rest of the outer.
  for (size_t i = 0; i < 83; ++i) {
    EXPECT_EQ(sink.Entries[2 + i].X, plain.Entries[i].X);
    EXPECT_EQ(sink.Entries[2 + i].U, plain.Entries[i].U);
  }
  EXPECT_EQ(sink.Entries[85].X, plain.Entries[2].X);
}

}  // namespace
}  // namespace goniogrid
