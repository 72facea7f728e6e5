#include "plot/families.h"

#include <gtest/gtest.h>

#include "run_capture.h"

namespace goniogrid::plot {
namespace {

TGridGeometry Base(float xa, float ya, float xb, float yb) {
  TGridGeometry g;
  g.Xa = xa;
  g.Ya = ya;
  g.Xb = xb;
  g.Yb = yb;
  return g;
}

TEST(NameFamiliesTest, AChainReadsABThenBC) {
  // Points P (1, 1), Q (2, 2), R (3, 3), S (4, 4).
  struct Case {
    TGridGeometry last, earlier;
    std::u16string_view last_name, earlier_name;
    bool earlier_first;
  };
  const Case cases[] = {
      // The earlier run P–Q, the last Q–R: the earlier is A–B.
      {Base(2, 2, 3, 3), Base(1, 1, 2, 2), u"BC", u"AB", true},
      // The earlier run Q–R after the last P–Q: the last is A–B.
      {Base(1, 1, 2, 2), Base(2, 2, 3, 3), u"AB", u"BC", false},
      // Sharing the left point, or the right one.
      {Base(1, 1, 2, 2), Base(1, 1, 3, 3), u"AB", u"AC", false},
      {Base(1, 1, 2, 2), Base(3, 3, 2, 2), u"AB", u"CB", false},
      // Nothing shared: four marks.
      {Base(1, 1, 2, 2), Base(3, 3, 4, 4), u"AB", u"CD", false},
      // The same base twice, and the base turned round.
      {Base(1, 1, 2, 2), Base(1, 1, 2, 2), u"AB", u"AB", false},
      {Base(1, 1, 2, 2), Base(2, 2, 1, 1), u"AB", u"BA", false},
      // Equal X but another Y is another point.
      {Base(1, 1, 2, 2), Base(2, 5, 3, 3), u"AB", u"CD", false},
  };
  for (const Case& c : cases) {
    const TTwoFamilies names = NameFamilies(c.last, c.earlier);
    EXPECT_EQ(std::u16string({names.Last.Left, names.Last.Right}), c.last_name);
    EXPECT_EQ(std::u16string({names.Earlier.Left, names.Earlier.Right}), c.earlier_name);
    EXPECT_EQ(names.EarlierFirst, c.earlier_first);
  }
}

TEST(SameBoardTest, SameEdgesAndScale) {
  using test::F;
  const road::TRunRecord defaults = test::CaptureRun().Record;
  EXPECT_TRUE(SameBoard(defaults, defaults));
  // Other base points, same board.
  EXPECT_TRUE(SameBoard(
      defaults,
      test::CaptureRun(
          {{F::Xa, u"6254000"}, {F::Ya, u"4545000"}, {F::Xb, u"6262000"}, {F::Yb, u"4562000"}})
          .Record));
  // Each edge and the scale in turn.
  for (const auto& change :
       {std::pair{F::Xs, u"6260001"}, std::pair{F::Xn, u"6265001"}, std::pair{F::Yw, u"4550001"},
        std::pair{F::Ye, u"4554999"}, std::pair{F::Scale, u"10000.5"}}) {
    EXPECT_FALSE(SameBoard(defaults, test::CaptureRun({{change.first, change.second}}).Record))
        << static_cast<int>(change.first);
  }
}

}  // namespace
}  // namespace goniogrid::plot
