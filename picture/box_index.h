// The boxes already taken on a picture (point marks, labels), found through a
// coarse grid, so that testing a new box costs about the same however many
// there are.
#pragma once

#include <QRectF>
#include <vector>

namespace goniogrid::picture {

class TBoxIndex {
 public:
  // Boxes anywhere are accepted; the grid covers `area` (boxes beyond it fall
  // into its border cells).
  explicit TBoxIndex(const QRectF& area);

  void Add(const QRectF& box);
  // Whether the box intersects one taken.
  bool Overlaps(const QRectF& box) const;

 private:
  struct TCells {
    int Left, Top, Right, Bottom;
  };
  TCells CellsOf(const QRectF& box) const;

  QRectF area_;
  int columns_;
  int rows_;
  std::vector<std::vector<QRectF>> cells_;
};

}  // namespace goniogrid::picture
