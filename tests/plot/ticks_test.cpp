#include "plot/ticks.h"

#include <gtest/gtest.h>

#include "tests/ext_support.h"

namespace goniogrid::plot {
namespace {

TEST(TicksTest, FinestRoundStepThatKeepsTheSpacing) {
  struct Case {
    ext::Ext units_per_cm, min_spacing;
    ext::Ext step;
    int major_every;
  };
  const Case cases[] = {
      {8, 6, 1, 5},           // 8 px per cm: every centimetre
      {2, 6, 5, 2},           // 2 px per cm: 2 cm would be 4 px
      {3, 6, 2, 5},           // exactly 6 px apart still counts
      {0.05_x, 6, 200, 5},    // a large board on a small window
      {472.44_x, 425, 1, 5},  // paper at 1200 dpi, ticks at least 0.9 cm apart
      {100, 6, 0.1_x, 5},     // a small board: millimetres, no finer
  };
  for (const Case& c : cases) {
    const TTickPlan plan = ChooseTicks(c.units_per_cm, c.min_spacing);
    const double step = static_cast<double>(c.step);
    EXPECT_EXT_NEAR(plan.Step, step, 1e-15 * step) << static_cast<double>(c.units_per_cm);
    EXPECT_EQ(plan.MajorEvery, c.major_every) << static_cast<double>(c.units_per_cm);
  }
}

TEST(TicksTest, PositionsRunFromTheCornerToTheFarEdge) {
  EXPECT_EQ(TickPositions(50, 10), (std::vector<ext::Ext>{0, 10, 20, 30, 40, 50}));
  EXPECT_EQ(TickPositions(5.3_x, 2), (std::vector<ext::Ext>{0, 2, 4}));
  EXPECT_EQ(TickPositions(0, 1), (std::vector<ext::Ext>{0}));
  // 0.3 is three steps of 0.1 although 0.3 / 0.1 falls just short of 3.
  EXPECT_EQ(TickPositions(0.3_x, 0.1_x).size(), 4u);
  EXPECT_TRUE(TickPositions(-1, 1).empty());
  EXPECT_TRUE(TickPositions(1e9_x, 1).empty());
}

}  // namespace
}  // namespace goniogrid::plot
