#include "plot/box_index.h"

#include <gtest/gtest.h>

namespace goniogrid::plot {
namespace {

// Labels keep clear of what is taken: the index finds every overlap, also of
// boxes beyond its area and of boxes spanning many of its cells.
TEST(BoxIndex, FindsOverlaps) {
  TBoxIndex index(TBox{0, 0, 640, 480});
  index.Add(TBox{10, 10, 5, 5});
  index.Add(TBox{-80, 500, 10, 10});  // off the area, below and left
  index.Add(TBox{100, 0, 400, 2});    // a long thin one
  struct Case {
    TBox box;
    bool overlaps;
  };
  const Case cases[] = {
      {TBox{12, 12, 1, 1}, true},
      {TBox{14, 14, 10, 10}, true},
      {TBox{16, 16, 2, 2}, false},
      {TBox{-75, 505, 1, 1}, true},
      {TBox{-60, 505, 1, 1}, false},
      {TBox{450, 1, 3, 3}, true},
      {TBox{450, 3, 3, 3}, false},
      {TBox{0, 0, 640, 480}, true},
      // Touching an edge is no overlap.
      {TBox{15, 10, 5, 5}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(index.Overlaps(c.box), c.overlaps) << c.box.X << " " << c.box.Y;
}

}  // namespace
}  // namespace goniogrid::plot
