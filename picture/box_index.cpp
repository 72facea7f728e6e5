#include "picture/box_index.h"

#include <algorithm>
#include <cmath>

namespace goniogrid::picture {
namespace {

constexpr int kCellsPerSide = 64;

int Clamp(double v, int last) {
  if (!(v > 0)) return 0;  // NaN too
  return v >= last ? last : static_cast<int>(v);
}

}  // namespace

TBoxIndex::TBoxIndex(const QRectF& area)
    : area_(area.normalized()),
      columns_(kCellsPerSide),
      rows_(kCellsPerSide),
      cells_(static_cast<size_t>(kCellsPerSide * kCellsPerSide)) {}

TBoxIndex::TCells TBoxIndex::CellsOf(const QRectF& box) const {
  const double w = std::max(area_.width(), 1e-9) / columns_;
  const double h = std::max(area_.height(), 1e-9) / rows_;
  return {Clamp((box.left() - area_.left()) / w, columns_ - 1),
          Clamp((box.top() - area_.top()) / h, rows_ - 1),
          Clamp((box.right() - area_.left()) / w, columns_ - 1),
          Clamp((box.bottom() - area_.top()) / h, rows_ - 1)};
}

void TBoxIndex::Add(const QRectF& box) {
  const TCells c = CellsOf(box);
  for (int row = c.Top; row <= c.Bottom; ++row)
    for (int column = c.Left; column <= c.Right; ++column)
      cells_[(static_cast<size_t>(row) * static_cast<size_t>(columns_)) +
             static_cast<size_t>(column)]
          .push_back(box);
}

bool TBoxIndex::Overlaps(const QRectF& box) const {
  const TCells c = CellsOf(box);
  for (int row = c.Top; row <= c.Bottom; ++row) {
    for (int column = c.Left; column <= c.Right; ++column) {
      for (const QRectF& taken : cells_[(static_cast<size_t>(row) * static_cast<size_t>(columns_)) +
                                        static_cast<size_t>(column)])
        if (taken.intersects(box)) return true;
    }
  }
  return false;
}

}  // namespace goniogrid::picture
