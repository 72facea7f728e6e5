#include "plot/ticks.h"

#include <gtest/gtest.h>

#include <vector>

#include "fixed_font.h"
#include "numbers/float_to_str.h"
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

// The major step from the texts: a font of 6 units a character, 10 high
// (ascent 7.5, descent 2.5). Worked by hand: along the south edge two
// neighbours need half of each one's advance and the gap between their
// ticks, up the west edge their height and the gap.
TEST(TicksTest, MajorTicksAsCloseAsTheirTextsAllow) {
  const test::TFixedFont font(6, 10);
  const test::TFixedFont tall(1, 40);
  const test::TFixedFont wide(100, 10);
  struct Case {
    const char* what;
    ext::Ext units_per_cm;
    ext::Ext east, north;
    const plot::TTextMeasure* font;
    double gap;
    ext::Ext step;
    int major_every;
  };
  const Case cases[] = {
      // 1 cm ticks 8 apart, majors of 5 cm 40 apart: "45" and "50" need 18.
      {"room to spare", 8, 50, 50, &font, 6, 1, 5},
      // 5 cm ticks 8.5 apart; majors of 10 cm 17 apart, "90" and "100" need
      // 21: majors of 50 cm, 85 apart.
      {"the dense board maximised", 1.7_x, 500, 500, &font, 6, 5, 10},
      // 2 cm ticks 6 apart, majors of 10 cm 30 apart: "490" and "500" need 24.
      {"2 cm ticks", 3, 500, 500, &font, 6, 2, 5},
      // The same with a gap of 13 needs 31: majors of 50 cm, 25 ticks.
      {"2 cm ticks, a wide gap", 3, 500, 500, &font, 13, 2, 25},
      // Narrow texts 40 high: the west edge needs 42 of the 40, 10 cm do.
      {"tall texts", 8, 50, 50, &tall, 2, 1, 10},
      // Majors of 0.5 cm 50 apart: "1.5" and "2" need 18 + 40: majors of 1 cm.
      {"millimetres", 100, 2, 2, &font, 40, 0.1_x, 10},
      // Majors beyond the edges: only the corner's 0, which fits.
      {"a board shorter than a major step", 8, 3, 3, &wide, 6, 1, 5},
  };
  for (const Case& c : cases) {
    const TTickPlan plan = ChooseTicks(c.units_per_cm, 5, {c.east, c.north, c.font, c.gap});
    const double step = static_cast<double>(c.step);
    EXPECT_EXT_NEAR(plan.Step, step, 1e-15 * step) << c.what;
    EXPECT_EQ(plan.MajorEvery, c.major_every) << c.what;
  }
}

// At any scale the major ticks' texts, as the lists write them, keep the gap
// from their neighbours; the minor ticks are ChooseTicks's.
TEST(TicksTest, MajorTicksTextsNeverMeet) {
  const test::TFixedFont font(6.5, 11);
  const double gap = 6.5;
  for (double units = 0.02; units < 600; units *= 1.13) {
    for (const ext::Ext length : {ext::Ext(3), ext::Ext(50), ext::Ext(500), ext::Ext(1000)}) {
      const ext::Ext u = units;
      const TTickPlan plan = ChooseTicks(u, 5, {length, length, &font, gap});
      EXPECT_EQ(plan.Step, ChooseTicks(u, 5).Step);
      const ext::Ext major = plan.Step * plan.MajorEvery;
      const double spacing = static_cast<double>(major * u);
      std::vector<double> widths;
      for (ext::Ext at = 0; at <= length + 1e-9_x; at += major)
        widths.push_back(font.Advance(FloatToStr(ext::round(at / plan.Step) * plan.Step)));
      for (size_t i = 1; i < widths.size(); ++i) {
        EXPECT_GE(spacing - (widths[i - 1] + widths[i]) / 2, gap - 1e-9)
            << units << " units a cm, " << static_cast<double>(length) << " cm";
      }
      if (widths.size() > 1) {
        EXPECT_GE(spacing - font.Height(), gap - 1e-9);
      }
    }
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
