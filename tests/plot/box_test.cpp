#include "plot/box.h"

#include <gtest/gtest.h>

namespace goniogrid::plot {
namespace {

TEST(Box, EdgesAndNormalising) {
  const TBox box{10, 20, -4, 6};  // reaches left of its corner
  EXPECT_EQ(box.Right(), 6);
  EXPECT_EQ(box.Bottom(), 26);
  const TBox n = box.Normalised();
  EXPECT_EQ(n.Left(), 6);
  EXPECT_EQ(n.Width(), 4);
  EXPECT_EQ(n.Top(), 20);
  EXPECT_EQ(n.Height(), 6);
  EXPECT_FALSE(box.Valid());
  EXPECT_TRUE(n.Valid());
  const TBox c = TBox::Corners({3, 4}, {1, 9});
  EXPECT_EQ(c.X, 3);
  EXPECT_EQ(c.W, -2);
  EXPECT_EQ(c.H, 5);
  const TBox a = TBox{0, 0, 10, 10}.Adjusted(1, 2, -3, 4);
  EXPECT_EQ(a.Left(), 1);
  EXPECT_EQ(a.Top(), 2);
  EXPECT_EQ(a.Right(), 7);
  EXPECT_EQ(a.Bottom(), 14);
  EXPECT_EQ(TBox({1, 2, 4, 6}).Centre().X, 3);
  EXPECT_EQ(TBox({1, 2, 4, 6}).Centre().Y, 5);
}

// Containing and meeting: edges shared count as inside but not as meeting;
// a box of no width or height is inside nothing and contains and meets
// nothing; a box with a negative size is taken normalised.
TEST(Box, ContainsAndIntersects) {
  const TBox page{0, 0, 100, 50};
  struct Case {
    TBox box;
    bool inside;
    bool meets;
  };
  const Case cases[] = {
      {{10, 10, 20, 20}, true, true},   {{0, 0, 100, 50}, true, true},
      {{90, 40, 10, 10}, true, true},   {{90, 40, 11, 10}, false, true},
      {{100, 0, 5, 5}, false, false},   {{-5, 0, 5, 5}, false, false},
      {{0, 50, 5, 5}, false, false},    {{30, 30, 0, 5}, false, false},
      {{30, 20, -10, -10}, true, true}, {{-10, -10, 200, 200}, false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(page.Contains(c.box), c.inside) << c.box.X << " " << c.box.Y << " " << c.box.W;
    EXPECT_EQ(page.Intersects(c.box), c.meets) << c.box.X << " " << c.box.Y << " " << c.box.W;
    EXPECT_EQ(c.box.Intersects(page), c.meets);
  }
  EXPECT_FALSE((TBox{0, 0, 0, 10}).Contains(TBox{0, 0, 0, 10}));
  EXPECT_TRUE(page.Contains(TPoint{100, 50}));
  EXPECT_TRUE(page.Contains(TPoint{0, 0}));
  EXPECT_FALSE(page.Contains(TPoint{100.000001, 50}));
}

TEST(Box, SegmentsAndPolygons) {
  EXPECT_TRUE(TSegment{}.Null());
  EXPECT_TRUE((TSegment{{1e6, 5}, {1e6 + 1e-7, 5}}.Null()));  // equal to 12 digits
  EXPECT_FALSE((TSegment{{1, 5}, {1.001, 5}}.Null()));
  EXPECT_FALSE((TSegment{{0, 0}, {1e-300, 0}}.Null()));  // zero against anything else
  const TSegment s{{1, 2}, {4, -2}};
  EXPECT_EQ(s.Dx(), 3);
  EXPECT_EQ(s.Dy(), -4);

  const TBox b = BoundingBox({{5, 1}, {-2, 7}, {3, -4}});
  EXPECT_EQ(b.Left(), -2);
  EXPECT_EQ(b.Top(), -4);
  EXPECT_EQ(b.Right(), 5);
  EXPECT_EQ(b.Bottom(), 7);
  const TBox none = BoundingBox({});
  EXPECT_EQ(none.W, 0);
  EXPECT_FALSE(none.Valid());
}

}  // namespace
}  // namespace goniogrid::plot
