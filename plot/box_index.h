// The boxes already taken on a picture (point marks, labels), found through a
// coarse grid, so that testing a new box costs about the same however many
// there are.
#pragma once

#include <vector>

#include "plot/box.h"

namespace goniogrid::plot {

class TBoxIndex {
 public:
  // Boxes anywhere are accepted; the grid covers `area` (boxes beyond it fall
  // into its border cells).
  explicit TBoxIndex(const TBox& area);

  void Add(const TBox& box);
  // Whether the box intersects one taken.
  bool Overlaps(const TBox& box) const;

 private:
  struct TCells {
    int Left, Top, Right, Bottom;
  };
  TCells CellsOf(const TBox& box) const;

  TBox area_;
  int columns_;
  int rows_;
  std::vector<std::vector<TBox>> cells_;
};

}  // namespace goniogrid::plot
