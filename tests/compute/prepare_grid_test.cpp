#include <gtest/gtest.h>

#include "compute/faults.h"
#include "compute/grid.h"
#include "recording_sink.h"

namespace goniogrid {
namespace {

using testing::DefaultParams;

TEST(PrepareGridTest, DefaultBoard) {
  const TGridGeometry g = PrepareGrid(DefaultParams());
  EXPECT_NEAR(g.Tab, -78.690, 0.001);
  EXPECT_EQ(g.Tmin, 45.0f);  // north-west corner, exactly
  EXPECT_NEAR(g.Tmax, 71.565, 0.001);
  EXPECT_EQ(g.Umin, 24.0f);
  EXPECT_EQ(g.Umax, 14.0f);
  EXPECT_NEAR(g.Diag, 7071.07, 0.01);
  EXPECT_EQ(g.Xa, 6255000.0f);
  EXPECT_EQ(g.Yb, 4545000.0f);
}

TEST(PrepareGridTest, EquallyNearCornersTakeTheLaterOne) {
  TGridParams p = DefaultParams();
  p.Ya = 4550000;
  p.Yb = 4555000;
  const TGridGeometry g = PrepareGrid(p);
  EXPECT_EQ(g.Umin, 45.0f);  // se, not sw (40)
  EXPECT_EQ(g.Umax, 27.0f);  // ne, not nw (24)
}

TEST(PrepareGridTest, LeftPointBesideTheBoardStraddlesNinetyDegrees) {
  TGridParams p = DefaultParams();
  p.Xa = 6262500;
  const TGridGeometry g = PrepareGrid(p);
  EXPECT_NEAR(g.Tmin, -80.54, 0.01);
  EXPECT_NEAR(g.Tmax, 80.54, 0.01);
  EXPECT_EQ(g.Umin, 116.0f);
  EXPECT_EQ(g.Umax, 38.0f);
}

TEST(PrepareGridTest, LeftPointNorthEastOfTheBoardTakesTmaxFromNorthWest) {
  TGridParams p = DefaultParams();
  p.Xa = 6270000;
  p.Ya = 4565000;
  p.Xb = 6272000;
  p.Yb = 4562000;
  const TGridGeometry g = PrepareGrid(p);
  EXPECT_NEAR(g.Tmax, 71.565, 0.001);
}

// A board of 2815347 x 16591396 units of 2^-14 m: by Pythagoras its diagonal
// is exactly 16828565 units, halfway between two singles (1027.134033203125
// and 1027.1341552734375). sqrt(W^2 + H^2) would hit the midpoint and round to
// even, down; the form m * sqrt(1 + (n/m)^2) lands just above it (exact
// model: reference_model.py's hypot) and rounds up.
TEST(PrepareGridTest, DiagonalAtASingleMidpointFollowsTheRootForm) {
  TGridParams p;
  p.Xs = 0;
  p.Xn = 171.83514404296875f;  // 2815347 * 2^-14
  p.Yw = 0;
  p.Ye = 1012.658447265625f;  // 16591396 * 2^-14
  p.Xa = -400;
  p.Ya = 200;
  p.Xb = -300;
  p.Yb = 900;
  EXPECT_EQ(PrepareGrid(p).Diag, 1027.1341552734375f);
}

TEST(PrepareGridTest, FaultsOfBadGeometry) {
  struct Case {
    const char* name;
    void (*change)(TGridParams&);
    const char16_t* message;
  };
  const Case cases[] = {
      {"Xb = Xa", [](TGridParams& p) { p.Xb = p.Xa; }, u"Floating point division by zero"},
      {"B = A", [](TGridParams& p) { p.Xb = p.Xa, p.Yb = p.Ya; }, u"Invalid floating point operation"},
      {"Xa on the north edge", [](TGridParams& p) { p.Xa = p.Xn; }, u"Floating point division by zero"},
      {"Xb on the south edge", [](TGridParams& p) { p.Xb = p.Xs; }, u"Floating point division by zero"},
      {"A at the south-west corner", [](TGridParams& p) { p.Xa = p.Xs, p.Ya = p.Yw; },
       u"Invalid floating point operation"},
      {"edges past the single range apart", [](TGridParams& p) { p.Xn = 3e38f, p.Xs = -3e38f; },
       u"Floating point overflow"},
  };
  for (const Case& c : cases) {
    TGridParams p = DefaultParams();
    c.change(p);
    try {
      PrepareGrid(p);
      ADD_FAILURE() << c.name << ": no fault";
    } catch (const EMathError& e) {
      EXPECT_EQ(e.Message(), c.message) << c.name;
    }
  }
}

}  // namespace
}  // namespace goniogrid
