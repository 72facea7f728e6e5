#include "plot/box_index.h"

#include <algorithm>
#include <cmath>

namespace goniogrid::plot {
namespace {

constexpr int kCellsPerSide = 64;

int Clamp(double v, int last) {
  if (!(v > 0)) return 0;  // NaN too
  return v >= last ? last : static_cast<int>(v);
}

}  // namespace

TBoxIndex::TBoxIndex(const TBox& area)
    : area_(area.Normalised()),
      columns_(kCellsPerSide),
      rows_(kCellsPerSide),
      cells_(static_cast<size_t>(kCellsPerSide * kCellsPerSide)) {}

TBoxIndex::TCells TBoxIndex::CellsOf(const TBox& box) const {
  const double w = std::max(area_.Width(), 1e-9) / columns_;
  const double h = std::max(area_.Height(), 1e-9) / rows_;
  return {Clamp((box.Left() - area_.Left()) / w, columns_ - 1),
          Clamp((box.Top() - area_.Top()) / h, rows_ - 1),
          Clamp((box.Right() - area_.Left()) / w, columns_ - 1),
          Clamp((box.Bottom() - area_.Top()) / h, rows_ - 1)};
}

void TBoxIndex::Add(const TBox& box) {
  const TCells c = CellsOf(box);
  for (int row = c.Top; row <= c.Bottom; ++row)
    for (int column = c.Left; column <= c.Right; ++column)
      cells_[(static_cast<size_t>(row) * static_cast<size_t>(columns_)) +
             static_cast<size_t>(column)]
          .push_back(box);
}

bool TBoxIndex::Overlaps(const TBox& box) const {
  const TCells c = CellsOf(box);
  for (int row = c.Top; row <= c.Bottom; ++row) {
    for (int column = c.Left; column <= c.Right; ++column) {
      for (const TBox& taken : cells_[(static_cast<size_t>(row) * static_cast<size_t>(columns_)) +
                                      static_cast<size_t>(column)])
        if (taken.Intersects(box)) return true;
    }
  }
  return false;
}

}  // namespace goniogrid::plot
